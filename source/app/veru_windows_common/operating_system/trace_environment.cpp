#include "veru/operating_system/trace_environment.h"

#include "veru/file/path.h"
#include "veru/string/string.h"
#include "veru/text/wide_path.h"

#include <windows.h>
#include <shlobj.h>


namespace operating_system
{


   ::file::path user_profile_folder()
   {

      WCHAR wsz[MAX_PATH + 1] = {};

      ::SHGetSpecialFolderPathW(nullptr, wsz, CSIDL_PROFILE, FALSE);

      return ::file::path(::string((const wchar_t *) wsz));

   }


   unsigned int file_attributes(const ::scoped_string & scopedstrPath, bool & bFolder)
   {

      ::string strPath(scopedstrPath);

      auto wstrPath = ::wide_path::from_utf8_normalized(strPath.c_str());

      auto dwAttributes = ::GetFileAttributesW(wstrPath.c_str());

      if (dwAttributes == INVALID_FILE_ATTRIBUTES)
      {

         auto dwError = ::GetLastError();

         return dwError ? (unsigned int) dwError : (unsigned int) ERROR_FILE_NOT_FOUND;

      }

      bFolder = (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;

      return 0;

   }


   bool is_debugger_present()
   {

      return ::IsDebuggerPresent() != FALSE;

   }


} // namespace operating_system
