#pragma once


#include "veru/string/string_fwd.h"


namespace file
{


   // A name that, joined to a folder, names an entry of that folder and nothing outside it:
   // not empty, not "." or "..", and without separators, drive colons or NUL characters.
   bool is_single_file_name(const ::scoped_string & scopedstrName);

   // A relative path that stays under the folder it is joined to: no NUL, no ".." part, no
   // leading separator, drive or UNC prefix. Empty is the folder itself.
   bool is_path_under_root(const ::scoped_string & scopedstrPath);


} // namespace file
