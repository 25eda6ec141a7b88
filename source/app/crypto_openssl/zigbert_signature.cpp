#include "crypto_openssl/crypto.h"

#include "veru/exception/exception.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/memory/memory.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <string_view>


namespace crypto_openssl
{


   namespace
   {


      constexpr std::string_view g_strBegin = "-----BEGIN CERTIFICATE-----";
      constexpr std::string_view g_strEnd = "-----END CERTIFICATE-----";


      X509 * certificate_from_text(std::string_view str)
      {

         auto pbio = BIO_new_mem_buf(str.data(), (int) str.size());

         auto px509 = pbio ? PEM_read_bio_X509(pbio, nullptr, nullptr, nullptr) : nullptr;

         BIO_free(pbio);

         return px509;

      }


      // The whole blocks in file order; a block without its END line is ignored. False when a
      // whole block does not parse.
      bool read_chain(STACK_OF(X509) * pstack, std::string_view str)
      {

         size_t iOffset = 0;

         while (true)
         {

            auto iBegin = str.find(g_strBegin, iOffset);

            if (iBegin == std::string_view::npos)
            {

               return true;

            }

            auto iEnd = str.find(g_strEnd, iBegin);

            if (iEnd == std::string_view::npos)
            {

               return true;

            }

            iOffset = iEnd + g_strEnd.size();

            auto px509 = certificate_from_text(str.substr(iBegin, iOffset - iBegin));

            if (!px509 || !sk_X509_push(pstack, px509))
            {

               X509_free(px509);

               return false;

            }

         }

      }


      // What the signing holds, released on every path.
      class signing_parts
      {
      public:

         X509 * m_px509 = nullptr;
         EVP_PKEY * m_pkey = nullptr;
         STACK_OF(X509) * m_pstackChain = sk_X509_new_null();
         PKCS7 * m_ppkcs7 = nullptr;

         ~signing_parts()
         {
            PKCS7_free(m_ppkcs7);
            sk_X509_pop_free(m_pstackChain, X509_free);
            EVP_PKEY_free(m_pkey);
            X509_free(m_px509);
         }

      };


      std::string_view view_of(const ::memory & memory)
      {

         return std::string_view((const char *) memory.data(), (size_t) memory.size());

      }


   } // namespace


   void crypto::write_zigbert_signature(const ::file::path & pathFolder, const ::scoped_string & scopedstrCertificate, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrChain, const ::block & block, const ::scoped_string & scopedstrPassPhrase)
   {

      auto pfilesystem = crypto_file_system();

      signing_parts parts;

      auto memoryCertificate = pfilesystem->as_memory(::file::path(scopedstrCertificate));

      parts.m_px509 = certificate_from_text(view_of(memoryCertificate));

      if (!parts.m_px509)
      {

         throw ::exception(::error_failed, "write_zigbert_signature: the signer certificate does not parse");

      }

      auto memoryKey = pfilesystem->as_memory(::file::path(scopedstrKey));

      ::string strPassPhrase(scopedstrPassPhrase);

      auto pbioKey = BIO_new_mem_buf(memoryKey.data(), (int) memoryKey.size());

      // With no callback the library takes the last argument as the pass phrase.
      parts.m_pkey = pbioKey ? PEM_read_bio_PrivateKey(pbioKey, nullptr, nullptr, (void *) strPassPhrase.c_str()) : nullptr;

      BIO_free(pbioKey);

      if (!parts.m_pkey)
      {

         throw ::exception(::error_failed, "write_zigbert_signature: the key does not parse");

      }

      auto memoryChain = pfilesystem->as_memory(::file::path(scopedstrChain));

      if (!parts.m_pstackChain || !read_chain(parts.m_pstackChain, view_of(memoryChain)))
      {

         throw ::exception(::error_failed, "write_zigbert_signature: a chain certificate does not parse");

      }

      auto pbioData = BIO_new_mem_buf(block.data(), (int) block.size());

      parts.m_ppkcs7 = pbioData ? PKCS7_sign(parts.m_px509, parts.m_pkey, parts.m_pstackChain, pbioData, PKCS7_DETACHED | PKCS7_BINARY) : nullptr;

      BIO_free(pbioData);

      if (!parts.m_ppkcs7)
      {

         throw ::exception(::error_failed, "write_zigbert_signature: the signing failed");

      }

      auto pbioDer = BIO_new(BIO_s_mem());

      char * pDer = nullptr;

      long iDer = pbioDer && i2d_PKCS7_bio(pbioDer, parts.m_ppkcs7) == 1 ? BIO_get_mem_data(pbioDer, &pDer) : 0;

      ::memory memorySignature(pDer, iDer > 0 ? (memsize) iDer : 0);

      BIO_free(pbioDer);

      if (memorySignature.size() == 0)
      {

         throw ::exception(::error_failed, "write_zigbert_signature: the signature does not encode");

      }

      pfilesystem->put_contents(pathFolder / "META-INF/zigbert.rsa", memorySignature);

   }


} // namespace crypto_openssl
