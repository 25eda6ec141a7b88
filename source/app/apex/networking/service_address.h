#pragma once


#include "veru/string/string.h"


namespace platform { class application; }


// The base address of one of the makers' services, an application property named after the
// service, followed by the path; empty when the property is not set.
::string service_address(::platform::application * papplication, const ::scoped_string & scopedstrService, const ::scoped_string & scopedstrPath);
