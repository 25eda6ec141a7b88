#pragma once


#include "veru/task/task.h"

#include <atomic>


namespace sockets { class socket_handler; }


namespace httpd
{


   class incoming_socket;


   // A server: binds a listening socket to the address and the first free port of the range,
   // serves it with its handler's select loop and binds again when serving ends, until stopped.
   class incoming_socket_thread :
      virtual public ::task
   {
   public:


      // Connections the system completes while the server is busy wait here: a burst of clients
      // larger than the queue lost its last connections.
      static constexpr int listen_queue_depth = 256;


      // The loopback address unless configured otherwise: the server answers files unauthenticated.
      ::string m_strAddress = "127.0.0.1";
      int m_iPort = 443;
      int m_iPortMinimum = 443;
      int m_iPortMaximum = 443;
      // Read by other threads: -1 while no port is bound.
      std::atomic_int m_iBoundPort{ -1 };
      ::string m_strCertificate;
      ::string m_strCipherList;
      ::pointer < ::sockets::socket_handler > m_psockethandler;
      ::pointer < ::httpd::incoming_socket > m_pincomingsocket;
      ::pointer < ::particle > m_pinitializer;
      ::atom m_atomIncomingSocket;
      // Set once the context's application or session was seen gone: the thread ends.
      bool m_bContextEnded = false;


      incoming_socket_thread();
      ~incoming_socket_thread() override;


      virtual ::pointer < ::sockets::socket_handler > create_socket_handler();
      virtual ::pointer < ::httpd::incoming_socket > create_incoming_socket();
      virtual bool prepare_incoming_socket();

      bool run() override;
      long long finalize() override;


   protected:


      // Throws before anything is made for an empty address or an inverted port range.
      void check_configuration();
      // One pass: a handler, a listening socket, port sweeps until stopped.
      void serve_pass();
      // True once a port was bound and served; false after a sweep found none.
      bool sweep_ports();
      void serve_bound_port();
      virtual ::string bound_text();
      bool keeps_running();
      // Sleeps in short steps so that a stop request is heard.
      virtual bool wait_while_running(long long iMilliseconds);
      // The embedded server lives only as long as its application and that application's session.
      virtual bool context_ended();


   };


} // namespace httpd


namespace netserver
{


   class incoming_socket_thread :
      virtual public ::httpd::incoming_socket_thread
   {
   public:


      incoming_socket_thread();
      ~incoming_socket_thread() override;


      bool run() override;


   protected:


      ::string bound_text() override;
      // The network server serves until it is stopped, whatever its context does.
      bool context_ended() override;


   };


} // namespace netserver
