#include "veru_windows_common/file/full_path_name.h"

#include "veru/text/wide_path.h"

#include <windows.h>
#include <cwchar>


namespace
{


   // The system counts a path's length in 16 bits of bytes: a longer text is not refused
   // everywhere, some layers wrap its length and open what its beginning names.
   constexpr long long SYSTEM_PATH_UNITS = 32767;


   ::wstring within_system_length(::wstring wstrLong)
   {

      if (wstrLong.length() > SYSTEM_PATH_UNITS)
      {

         ::SetLastError(ERROR_FILENAME_EXCED_RANGE);

         return {};

      }

      return wstrLong;

   }


} // namespace


namespace veru_windows_common
{


   ::wstring full_path_name(const ::wstring & wstrPath)
   {

      DWORD dwSize = MAX_PATH;

      for (int iTry = 0; iTry < 4; iTry++)
      {

         ::wstring wstr;

         auto pwsz = wstr.get_buffer(dwSize);

         auto dwLength = ::GetFullPathNameW(wstrPath.c_str(), dwSize, pwsz, nullptr);

         if (dwLength == 0)
         {

            return {};

         }

         if (dwLength < dwSize)
         {

            wstr.set_length(dwLength);

            return wstr;

         }

         dwSize = dwLength;

      }

      return {};

   }


   ::wstring absolute_long_path(const ::scoped_string & scopedstrPath)
   {

      auto wstrPath = ::wide_path::from_utf8_normalized(::string(scopedstrPath).c_str());

      if (::wcsncmp(wstrPath.c_str(), L"\\\\?\\", 4) == 0)
      {

         return within_system_length(wstrPath);

      }

      auto wstrFull = full_path_name(wstrPath);

      if (wstrFull.is_empty())
      {

         return {};

      }

      return within_system_length(::wide_path::with_long_path_prefix(wstrFull));

   }


   ::wstring long_path_within_system_length(const ::wstring & wstrPath)
   {

      return within_system_length(::wide_path::with_long_path_prefix(wstrPath));

   }


} // namespace veru_windows_common
