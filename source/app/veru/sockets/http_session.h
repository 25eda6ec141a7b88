#pragma once


#include "veru/sockets/http_get_socket.h"
#include "veru/sockets/http_post_socket.h"
#include "veru/sockets/http_put_socket.h"


namespace sockets
{


   // One kept-alive HTTP/1.1 connection to one host carrying requests in turn: the first is
   // sent when the connection comes up, each later one as soon as it is asked once a
   // response has completed; one asked while an answer still arrives goes when it has.
   class http_session :
      virtual public ::sockets::http_get_socket,
      virtual public ::sockets::http_post_socket,
      virtual public ::sockets::http_put_socket
   {
   public:


      bool m_bReady = false;
      // The connection came up before any request was asked: the first one goes at once.
      bool m_bConnectedWithoutRequest = false;
      // A request went and its answer has not completed: the next one waits for it.
      bool m_bAnswerArriving = false;
      bool m_bRequestWaiting = false;
      ::enum_http_method m_emethodWaiting = ::e_http_method_get;
      ::string m_strRequestUriWaiting;


      explicit http_session(const ::url::parsed_url & url);
      ~http_session() override;


      virtual void request(::enum_http_method emethod, const ::scoped_string & scopedstrRequestUri);
      virtual void request_by_name(const ::scoped_string & scopedstrMethod, const ::scoped_string & scopedstrRequestUri);

      void initialize(::particle * pparticleOwner) override;
      bool send_request() override;
      void OnDataComplete() override;


   protected:


      // The connection's host, port and TLS from the URL record; initialising resets them.
      void connect_to_url();


   };


} // namespace sockets
