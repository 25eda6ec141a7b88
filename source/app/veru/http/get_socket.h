#pragma once


#include "veru/sockets/http_get_socket.h"


namespace http
{


   class cookies;


   // The GET socket of the client context: remembers the last Location and can copy each
   // Set-Cookie into an outside list it does not own.
   class get_socket :
      virtual public ::sockets::http_get_socket
   {
   public:


      ::string m_strLocation;
      ::http::cookies * m_pcookies = nullptr;


      get_socket();
      ~get_socket() override;


      void set_url_parts(const ::scoped_string & scopedstrScheme, const ::scoped_string & scopedstrHost, int iUnused, const ::scoped_string & scopedstrPath) override;
      void set_get_url(const ::url::parsed_url & url) override;

      void OnHeaderField(const ::atom & atomKey, const ::string & strValue) override;


   };


} // namespace http
