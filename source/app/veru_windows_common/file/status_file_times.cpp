#include "veru_windows_common/file/status_file_times.h"

#include "veru/exception/throw_exception.h"
#include "veru/file/file_status.h"
#include "veru_windows_common/datetime/file_time.h"
#include "veru_windows_common/file/windows_file.h"

#include <windows.h>


namespace veru_windows_common
{


   namespace
   {


      // Zero leaves the file's own time; a time no FILETIME holds would wrap into another date.
      FILETIME status_file_time(const ::file::path & path, long long iSeconds)
      {

         unsigned long long uTicks = 0;

         if (iSeconds != 0 && !::veru_windows_common::checked_file_time_from_time({ iSeconds, 0 }, uTicks))
         {

            ::throw_file_exception_from_last_error(path, ERROR_INVALID_PARAMETER, "a file time out of the file system's range");

         }

         return { (DWORD) uTicks, (DWORD) (uTicks >> 32) };

      }


   } // namespace


   void write_status_file_times(const ::file::path & path, const ::file::file_status & filestatus, const ::scoped_string & scopedstrOpenFailure)
   {

      auto filetimeCreation = status_file_time(path, filestatus.m_iCreationTime);

      auto filetimeAccess = status_file_time(path, filestatus.m_iAccessTime);

      auto filetimeModification = status_file_time(path, filestatus.m_iModificationTime);

      ::windows::file file;

      if (!file.safe_create_file(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
      {

         ::throw_file_exception_from_last_error(path, 0, scopedstrOpenFailure);

      }

      if (!::SetFileTime(file.m_handle, filestatus.m_iCreationTime ? &filetimeCreation : nullptr,
         filestatus.m_iAccessTime ? &filetimeAccess : nullptr,
         filestatus.m_iModificationTime ? &filetimeModification : nullptr))
      {

         ::throw_windows_last_error({});

      }

   }


} // namespace veru_windows_common
