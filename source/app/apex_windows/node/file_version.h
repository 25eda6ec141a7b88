#pragma once


#include "veru/string/string.h"


namespace apex_windows
{


   // The "FileVersion" text of the file's version resource: the first translation that has
   // one; empty when the file has no version resource or no translation has the text.
   ::string file_version_text(const ::scoped_string & scopedstrPath);

   // The running executable's full path, however long.
   ::string executable_path_text();


} // namespace apex_windows
