#pragma once


#include "veru/sockets/http_client_socket.h"


namespace sockets
{


   // Sends a GET: the request head alone, with the client's default headers only when the
   // request attribute "minimal_headers" is explicitly false.
   class http_get_socket :
      virtual public ::sockets::http_client_socket
   {
   public:


      http_get_socket();
      ~http_get_socket() override;


      // The third argument is not read.
      virtual void set_url_parts(const ::scoped_string & scopedstrScheme, const ::scoped_string & scopedstrHost, int iUnused, const ::scoped_string & scopedstrPath);
      virtual void set_get_url(const ::url::parsed_url & url);

      bool send_request() override;


   };


} // namespace sockets
