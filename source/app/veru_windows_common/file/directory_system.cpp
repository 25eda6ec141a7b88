#include "veru_windows_common/file/directory_system.h"

#include "veru/exception/throw_exception.h"
#include "veru/string/string.h"
#include "veru/text/wide_path.h"
#include "veru_windows_common/file/full_path_name.h"

#include <windows.h>


namespace veru_windows_common
{


   directory_system::directory_system()
   {

   }


   directory_system::~directory_system()
   {

   }


   ::file::path directory_system::tool_windows()
   {

      return "C:/operating_system/tool-windows";

   }


   // The size is asked first; the text is asked with that size and asked again while the
   // answer says the folder grew in between, so the buffer is never overrun.
   ::file::path directory_system::current()
   {

      auto dwSize = ::GetCurrentDirectoryW(0, nullptr);

      for (int iTry = 0; iTry < 4 && dwSize > 0; iTry++)
      {

         ::wstring wstr;

         auto pwsz = wstr.get_buffer(dwSize);

         auto dwLength = ::GetCurrentDirectoryW(dwSize, pwsz);

         if (dwLength == 0)
         {

            return {};

         }

         if (dwLength < dwSize)
         {

            wstr.set_length(dwLength);

            return ::file::path(::string(wstr.c_str(), wstr.length()));

         }

         dwSize = dwLength;

      }

      return {};

   }


   // "\\?\" is put only in front of an absolute path, so a relative one is made absolute first.
   void directory_system::set_current(const ::file::path & path)
   {

      auto wstrPath = ::veru_windows_common::absolute_long_path(path);

      if (wstrPath.is_empty() || !::SetCurrentDirectoryW(wstrPath.c_str()))
      {

         ::throw_windows_last_error({});

      }

   }


} // namespace veru_windows_common
