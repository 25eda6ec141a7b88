#include "veru/operating_system/module_path.h"

#include "veru/file/path.h"
#include "veru/string/string.h"

#include <windows.h>
#include <psapi.h>


namespace operating_system
{


   namespace
   {


      // Module names longer than this are cut, as the system cuts them.
      constexpr DWORD MODULE_PATH_UNITS = 2080;


      ::file::path normalized_module_path(const wchar_t * pwsz)
      {

         ::string str(file_path_normalized(::string(pwsz)));

         return ::file::path(str, ::file::path::detect_type(str), 0, true, -1);

      }


   } // namespace


   ::file::path path_from_wide(const wchar_t * pwsz, int etype, unsigned int eflag, bool bNormalize, long long iSize)
   {

      if ((unsigned long long) (ULONG_PTR) pwsz < 0x10000)
      {

         return ::file::path(::string(), etype, eflag, bNormalize, iSize);

      }

      return ::file::path(::string(pwsz), etype, eflag, bNormalize, iSize);

   }


   ::file::path module_file_path(void * hmodule)
   {

      wchar_t wsz[MODULE_PATH_UNITS + 1] = {};

      ::GetModuleFileNameW((HMODULE) hmodule, wsz, MODULE_PATH_UNITS);

      return normalized_module_path(wsz);

   }


   ::file::path process_module_file_path(void * hprocess, void * hmodule)
   {

      wchar_t wsz[MODULE_PATH_UNITS + 1] = {};

      ::K32GetModuleFileNameExW((HANDLE) hprocess, (HMODULE) hmodule, wsz, MODULE_PATH_UNITS);

      return normalized_module_path(wsz);

   }


   ::string short_path(const ::scoped_string & scopedstrPath)
   {

      ::string strPath(scopedstrPath);

      // The prefix alone names something to the system: an empty path has no short form.
      if (strPath.is_empty())
      {

         return strPath;

      }

      ::wstring wstrLong(("\\\\?\\" + strPath).c_str());

      auto dwSize = ::GetShortPathNameW(wstrLong.c_str(), nullptr, 0);

      if (dwSize == 0)
      {

         return strPath;

      }

      ::wstring wstrShort;

      auto pwsz = (wchar_t *) wstrShort.get_buffer(dwSize);

      auto dwLength = ::GetShortPathNameW(wstrLong.c_str(), pwsz, dwSize);

      if (dwLength == 0 || dwLength >= dwSize)
      {

         return strPath;

      }

      wstrShort.set_length(dwLength);

      return ::string(wstrShort.c_str());

   }


} // namespace operating_system
