#include "veru/platform/http.h"

#include "veru/exception/interface_only.h"


namespace platform
{


   http::http() = default;


   http::~http() = default;


   void http::get(::memory_file * pfileBody, const ::url::parsed_url & url, ::property_set & setOptions, const ::veru::time & timeLimit)
   {

      throw ::interface_only("this is an interface");

   }


} // namespace platform
