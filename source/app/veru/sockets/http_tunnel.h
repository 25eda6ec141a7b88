#pragma once


#include "veru/sockets/http_socket.h"


namespace file { class file; }


namespace http { class context; }


namespace sockets
{


   // How an HTTP client connection is opened: straight to the target, or to a proxy, through a
   // CONNECT exchange when the target is not a plain web port.
   class http_tunnel :
      virtual public ::sockets::http_socket
   {
   public:


      bool m_bSslAfterConnect = false;
      bool m_bTunnelReady = false;
      ::string_array m_straProxyReply;
      // 0 nothing sent, 1 CONNECT sent, 2 tunnel accepted, 3 TLS started.
      int m_iTunnelState = 0;
      ::pointer < ::file::file > m_pfile;
      bool m_bHeadersEnd = false;
      bool m_bDirect = false;
      // TLS was started on the tunnel and does not stand yet: every byte until then is the
      // proxy's, never the target's answer.
      bool m_bTlsPending = false;
      // Asked for the proxy decision when the socket opens with the proxy configuration; not owned.
      ::http::context * m_phttpcontextProxy = nullptr;


      http_tunnel();
      ~http_tunnel() override;


      virtual ::string target_host();
      virtual int target_port();
      virtual bool open_connection(bool bConfigProxy);
      virtual bool open_through_proxy(const ::scoped_string & scopedstrProxyHost, unsigned short uProxyPort);
      void defer_tls_past_the_tunnel();
      // Sends the request head; the request sockets send their own requests.
      virtual bool send_request();

      void initialize(::particle * pparticleOwner) override;
      void OnConnect() override;
      void OnLine(const ::string & strLine) override;
      void OnData(char * p, ::memsize iSize) override;
      void OnFirst() override;
      void OnHeaderField(const ::atom & atomKey, const ::string & strValue) override;
      void OnHeadersEnd() override;
      void OnBodyData(char * p, ::memsize iSize) override;


   protected:


      bool open_target(const ::scoped_string & scopedstrHost, unsigned short uPort);
      void on_proxy_status_line(const ::string & strLine);


   };


} // namespace sockets
