#include "veru/sockets/http_method.h"

#include "veru/http/http_text.h"
#include "veru/string/scoped_string_base.h"


namespace sockets
{


   const char * http_method_text(::enum_http_method emethod)
   {

      switch (emethod)
      {
      case ::e_http_method_post:
         return "POST";
      case ::e_http_method_put:
         return "PUT";
      default:
         return "GET";
      }

   }


   ::enum_http_method http_method_from_text(const ::scoped_string & scopedstrMethod)
   {

      std::string_view strv(scopedstrMethod.begin(), (size_t) (scopedstrMethod.end() - scopedstrMethod.begin()));

      if (::http::http_equals_ci(strv, "post"))
      {

         return ::e_http_method_post;

      }

      if (::http::http_equals_ci(strv, "put"))
      {

         return ::e_http_method_put;

      }

      return ::e_http_method_get;

   }


} // namespace sockets
