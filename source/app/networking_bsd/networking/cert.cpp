#include "networking_bsd/networking/cert.h"

#include "veru/string/string.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>


namespace networking_bsd
{


   namespace
   {


      BIO * text_bio(const ::string & str)
      {

         auto pbio = BIO_new(BIO_s_mem());

         if (pbio)
         {

            BIO_puts(pbio, str.c_str());

         }

         return pbio;

      }


   } // namespace


   cert::cert() = default;


   cert::~cert()
   {

      sk_X509_pop_free(m_pchain, X509_free);

      X509_free(m_pcertificate);

      EVP_PKEY_free(m_pkey);

   }


   void cert::load(const ::scoped_string & scopedstrBundle, const ::scoped_string & scopedstrPassPhrase)
   {

      ::string strBundle(scopedstrBundle);

      ::string strPassPhrase(scopedstrPassPhrase);

      auto pbioKey = text_bio(strBundle);

      auto pbioCertificate = text_bio(strBundle);

      // Never a null pass phrase: the library would ask on the console.
      m_pkey = pbioKey ? PEM_read_bio_PrivateKey(pbioKey, nullptr, nullptr, (void *) strPassPhrase.c_str()) : nullptr;

      m_pcertificate = pbioCertificate ? PEM_read_bio_X509(pbioCertificate, nullptr, nullptr, nullptr) : nullptr;

      if (m_pkey && m_pcertificate)
      {

         while (auto px509 = PEM_read_bio_X509(pbioCertificate, nullptr, nullptr, nullptr))
         {

            if (!m_pchain)
            {

               m_pchain = sk_X509_new_null();

            }

            sk_X509_push(m_pchain, px509);

         }

      }

      BIO_free(pbioCertificate);

      BIO_free(pbioKey);

   }


} // namespace networking_bsd
