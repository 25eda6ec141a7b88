#pragma once


#include "veru/operating_system/tcp_connection.h"
#include "veru/operating_system/tls_connection.h"


struct ssl_st;
struct ssl_ctx_st;


namespace crypto_openssl
{


   // The TLS client connection through OpenSSL: the records travel over the TCP connection
   // of the operating-system twin, so its address choice and time limits hold here too.
   class tls_connection :
      virtual public ::operating_system::tls_connection
   {
   public:


      ::operating_system::tcp_connection m_tcpconnection;
      ::ssl_ctx_st * m_psslctx = nullptr;
      ::ssl_st * m_pssl = nullptr;


      tls_connection();
      ~tls_connection() override;


      void connect(const ::scoped_string & scopedstrHost, int iPort, int iTimeoutSeconds) override;
      void send(const void * p, long long iSize) override;
      long long receive(void * p, long long iSize) override;
      void close() override;


   protected:


      void create_context();
      void create_session(const ::string & strHost);
      [[noreturn]] void fail(const char * pszWhat);


   };


} // namespace crypto_openssl
