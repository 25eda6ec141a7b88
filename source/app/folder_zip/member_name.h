#pragma once


#include "veru/string/string.h"

#include <string>


namespace folder_zip
{


   // locate_file's form: cut at ":", no leading separators, "/" separators.
   ::string member_file_name(const ::scoped_string & scopedstrPath);

   // The folder form ending in "/"; empty when the text is empty or only separators.
   ::string member_folder_name(const ::scoped_string & scopedstrPath);

   // The name up to its first NUL with ASCII letters lowered: names compared without case for
   // ASCII letters, every other byte as it is.
   std::string member_name_key(const char * pszName);
   bool member_name_begins(const char * pszName, const ::string & strPrefix);
   bool member_name_ends(const ::string & str, const ::string & strEnding);

   // The member name as a relative path under an extraction folder, "/" separated; false for
   // a name that could reach outside it ("..", absolute, drive, UNC or stream forms).
   bool safe_relative_name(const ::scoped_string & scopedstrName, ::string & strRelative);


} // namespace folder_zip
