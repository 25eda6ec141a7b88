#pragma once


#include "veru/string/string_fwd.h"


enum enum_http_method : int
{
   e_http_method_get = 1,
   e_http_method_post = 2,
   e_http_method_put = 3,
};


namespace sockets
{


   // An unknown method is a GET both ways.
   const char * http_method_text(::enum_http_method emethod);
   ::enum_http_method http_method_from_text(const ::scoped_string & scopedstrMethod);


} // namespace sockets
