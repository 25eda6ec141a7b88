#pragma once


#include "veru/string/string.h"


struct HINSTANCE__;


namespace apex_windows
{


   // The "FileVersion" text of the file's version resource: the first translation that has
   // one; empty when the file has no version resource or no translation has the text.
   ::string file_version_text(const ::scoped_string & scopedstrPath);

   // The full path of the loaded module (null: the running executable), however long.
   ::string module_path_text(::HINSTANCE__ * hmodule);


} // namespace apex_windows
