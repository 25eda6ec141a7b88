#pragma once


#include "veru/string/string_fwd.h"


// A file name as a library name: drops ".dll", then ".so", then ".dylib", then a leading "lib" (ASCII case ignored).
::string normalize_library_name(const ::scoped_string & scopedstrName);


// The implementation's short name: without a leading component name and underscore (ASCII case ignored).
::string normalize_implementation_name(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation);
