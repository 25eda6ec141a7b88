#pragma once


struct x509_store_st;


namespace crypto_openssl
{


   // The operating system's trusted roots added to the store; false when none could be read.
   bool add_system_root_certificates(::x509_store_st * pstore);


} // namespace crypto_openssl
