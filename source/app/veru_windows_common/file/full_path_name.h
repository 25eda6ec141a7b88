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

   // The long-path form of a path as it stands, or empty (last error ERROR_FILENAME_EXCED_RANGE)
   // past the system's length, where some layers would wrap it and name its beginning.
   ::wstring long_path_within_system_length(const ::wstring & wstrPath);


} // namespace veru_windows_common
