#pragma once


#include "veru/string/string_fwd.h"


// The answer of the component-implementation service and the request for it. The reply's names
// become implementation and library names: only [A-Za-z0-9_]{1,64} is accepted, lower-cased.
namespace implementation_list
{


   // The name lower-cased, or empty when it is not 1 to 64 of [A-Za-z0-9_].
   ::string valid_implementation_name(const ::scoped_string & scopedstrName);


   // Every byte but [A-Za-z0-9-._~] as %XX (RFC 3986 unreserved characters stay).
   ::string percent_encode(const ::scoped_string & scopedstr);


   // "https://" host "/component_implementations?component_path=" and the encoded path.
   ::string request_url(const ::scoped_string & scopedstrHost, const ::scoped_string & scopedstrComponentPath);


} // namespace implementation_list
