// POSIX-only: the roots are the library's default certificate paths.
#ifndef _WIN32

#include "crypto_openssl/system_root_certificates.h"

#include <openssl/x509_vfy.h>


namespace crypto_openssl
{


   bool add_system_root_certificates(::x509_store_st * pstore)
   {

      return ::X509_STORE_set_default_paths(pstore) == 1;

   }


} // namespace crypto_openssl


#endif
