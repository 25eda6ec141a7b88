#pragma once


#include "veru/httpd/incoming_socket.h"
#include "veru/httpd/incoming_socket_thread.h"
#include "veru/httpd/socket.h"


namespace networking
{


   class application;


   // The local web server's listener thread: its listening sockets carry the application.
   class application_incoming_socket_thread :
      virtual public ::netserver::incoming_socket_thread
   {
   public:


      ::pointer < ::networking::application > m_papplication;


      application_incoming_socket_thread();
      ~application_incoming_socket_thread() override;


      ::pointer < ::httpd::incoming_socket > create_incoming_socket() override;
      long long finalize() override;


   };


   class application_incoming_socket :
      virtual public ::netserver::incoming_socket
   {
   public:


      ::pointer < ::networking::application > m_papplication;


      application_incoming_socket();
      ~application_incoming_socket() override;


      void initialize(::particle * pparticleOwner) override;
      long long finalize() override;


   };


   // A connection of the local web server: each request goes to the application, what it
   // writes becomes the body.
   class application_socket :
      virtual public ::netserver::socket
   {
   public:


      ::pointer < ::networking::application > m_papplication;


      application_socket();
      ~application_socket() override;


      virtual ::networking::application * get_application();
      // The Host header names this computer's loopback at the bound port; a page elsewhere
      // reaching 127.0.0.1 through a rebound name does not.
      virtual bool is_local_host_header();
      // A state-changing request from a page comes from this server's own origin.
      virtual bool is_local_origin();

      void build_response() override;
      long long finalize() override;


   protected:


      int refused_head_status() override;


   };


} // namespace networking
