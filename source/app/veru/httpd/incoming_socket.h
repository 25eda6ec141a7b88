#pragma once


#include "veru/sockets/listen_socket.h"


namespace httpd
{


   // The listening socket type of the embedded HTTP server.
   class incoming_socket :
      virtual public ::sockets::listen_socket
   {
   public:


      incoming_socket();
      ~incoming_socket() override;


   };


} // namespace httpd


namespace netserver
{


   // The listening socket type of the network server.
   class incoming_socket :
      virtual public ::httpd::incoming_socket
   {
   public:


      incoming_socket();
      ~incoming_socket() override;


   };


} // namespace netserver
