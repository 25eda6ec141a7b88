// Windows-only: the roots come from the system certificate store "ROOT".
#ifdef _WIN32

#include "crypto_openssl/system_root_certificates.h"

#include <windows.h>
#include <wincrypt.h>

#include <openssl/x509.h>


namespace crypto_openssl
{


   bool add_system_root_certificates(::x509_store_st * pstore)
   {

      auto hstore = ::CertOpenSystemStoreW(0, L"ROOT");

      if (!hstore)
      {

         return false;

      }

      bool bAny = false;

      PCCERT_CONTEXT pcontext = nullptr;

      while ((pcontext = ::CertEnumCertificatesInStore(hstore, pcontext)) != nullptr)
      {

         const unsigned char * p = pcontext->pbCertEncoded;

         auto px509 = ::d2i_X509(nullptr, &p, (long) pcontext->cbCertEncoded);

         if (!px509)
         {

            continue;

         }

         // A root already present counts as added.
         ::X509_STORE_add_cert(pstore, px509);

         ::X509_free(px509);

         bAny = true;

      }

      ::CertCloseStore(hstore, 0);

      return bAny;

   }


} // namespace crypto_openssl


#endif
