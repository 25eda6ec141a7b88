#pragma once


#include "veru/string/string.h"


namespace veru_windows_common
{


   // GetFullPathNameW of the wide path: empty when it answers 0, asked again with the size
   // it names when the buffer was short.
   ::wstring full_path_name(const ::wstring & wstrPath);

   // The long-path form ("\\?\", or "\\?\UNC\" for a server path) of the path made
   // absolute first, so that relative paths and ".." segments still name their file; a
   // path already in that form is kept. Empty when the system cannot make it absolute.
   ::wstring absolute_long_path(const ::scoped_string & scopedstrPath);


} // namespace veru_windows_common
