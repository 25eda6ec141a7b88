#pragma once


#include "veru/string/string_fwd.h"


// Whether the text ends with the lower-case suffix, ASCII letters compared without case.
bool ends_with_ascii_ci(const ::scoped_string & scopedstr, const char * pszLowerSuffix);


// A file name as a library name: drops ".dll", then ".so", then ".dylib", then a leading "lib" (ASCII case ignored).
::string normalize_library_name(const ::scoped_string & scopedstrName);


// The implementation's short name: without a leading component name and underscore (ASCII case ignored).
::string normalize_implementation_name(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation);
