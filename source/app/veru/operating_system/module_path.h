#pragma once


#include "veru/string/string_fwd.h"


namespace file { class path; }


// Operating-system facts as the framework's UTF-8 paths; a failing call gives an empty path
// (or, for short_path, the text it was given).
namespace operating_system
{


   // The UTF-16 text up to its NUL (a pointer below 0x10000 is empty) as a path of that type.
   ::file::path path_from_wide(const wchar_t * pwsz, int etype, unsigned int eflag, bool bNormalize, long long iSize);

   // The file of a loaded module; a null module is the program's own file.
   ::file::path module_file_path(void * hmodule);

   // The file of a module loaded in another process.
   ::file::path process_module_file_path(void * hprocess, void * hmodule);

   // The 8.3 form with its "\\?\" prefix; the text unchanged when the system has none.
   ::string short_path(const ::scoped_string & scopedstrPath);


} // namespace operating_system
