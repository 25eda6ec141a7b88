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


      FILETIME status_file_time(long long iSeconds)
      {

         ULARGE_INTEGER ticks;

         ticks.QuadPart = ::veru_windows_common::file_time_from_time({ iSeconds, 0 });

         return { ticks.LowPart, ticks.HighPart };

      }


   } // namespace


   void write_status_file_times(const ::file::path & path, const ::file::file_status & filestatus, const ::scoped_string & scopedstrOpenFailure)
   {

      ::windows::file file;

      if (!file.safe_create_file(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
      {

         ::throw_file_exception_from_last_error(path, 0, scopedstrOpenFailure);

      }

      auto filetimeCreation = status_file_time(filestatus.m_iCreationTime);

      auto filetimeAccess = status_file_time(filestatus.m_iAccessTime);

      auto filetimeModification = status_file_time(filestatus.m_iModificationTime);

      if (!::SetFileTime(file.m_handle, filestatus.m_iCreationTime ? &filetimeCreation : nullptr,
         filestatus.m_iAccessTime ? &filetimeAccess : nullptr,
         filestatus.m_iModificationTime ? &filetimeModification : nullptr))
      {

         ::throw_windows_last_error({});

      }

   }


} // namespace veru_windows_common
