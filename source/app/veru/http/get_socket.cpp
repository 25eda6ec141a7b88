#include "veru/http/get_socket.h"

#include "veru/http/cookie.h"

#include <string_view>


namespace http
{


   get_socket::get_socket() = default;


   get_socket::~get_socket() = default;


   void get_socket::set_url_parts(const ::scoped_string & scopedstrScheme, const ::scoped_string & scopedstrHost, int iUnused, const ::scoped_string & scopedstrPath)
   {

      ::sockets::http_get_socket::set_url_parts(scopedstrScheme, scopedstrHost, iUnused, scopedstrPath);

   }


   void get_socket::set_get_url(const ::url::parsed_url & url)
   {

      ::sockets::http_get_socket::set_get_url(url);

   }


   void get_socket::OnHeaderField(const ::atom & atomKey, const ::string & strValue)
   {

      ::sockets::http_get_socket::OnHeaderField(atomKey, strValue);

      if (!atomKey.is_text())
      {

         return;

      }

      auto strKey = atomKey.as_string();

      std::string_view strvKey(strKey.c_str(), (size_t) strKey.length());

      if (strvKey == "location")
      {

         m_strLocation = strValue;

      }
      else if (strvKey == "set-cookie" && m_pcookies)
      {

         m_pcookies->add_set_cookie(strValue);

      }

   }


} // namespace http
