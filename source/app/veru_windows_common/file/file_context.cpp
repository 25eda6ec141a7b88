#include "veru_windows_common/file/file_context.h"

#include "veru/exception/throw_exception.h"
#include "veru/file/file_operation.h"
#include "veru/file/file_status.h"
#include "veru_windows_common/datetime/file_time.h"
#include "veru_windows_common/file/find_file.h"
#include "veru_windows_common/file/status_file_times.h"

#include <windows.h>

#include <cstring>


namespace veru_windows_common
{


   namespace
   {


      long long seconds_of_file_time(const FILETIME & filetime)
      {

         ULARGE_INTEGER ticks;

         ticks.LowPart = filetime.dwLowDateTime;

         ticks.HighPart = filetime.dwHighDateTime;

         return ::veru_windows_common::time_from_file_time(ticks.QuadPart).m_iSecond;

      }


      // "*" or "?" past an extended-length prefix: the search would answer for the first file
      // the pattern matches.
      bool has_wildcard(const ::file::path & path)
      {

         ::string str(path);

         auto psz = str.c_str();

         auto bLongPrefix = (psz[0] == '\\' || psz[0] == '/') && (psz[1] == '\\' || psz[1] == '/') && psz[2] == '?' && (psz[3] == '\\' || psz[3] == '/');

         return ::strpbrk(bLongPrefix ? psz + 4 : psz, "*?") != nullptr;

      }


   } // namespace


   file_context::file_context() = default;


   file_context::~file_context() = default;


   void file_context::set_status(const ::file::path & path, const ::file::file_status & filestatus)
   {

      auto uCurrent = ::file_attributes(path);

      if (uCurrent == e_file_attribute_invalid)
      {

         ::throw_windows_last_error({});

      }

      auto uWanted = applied_attributes(uCurrent, filestatus.m_iAttributes);

      bool bDiffer = uWanted != uCurrent;

      bool bReadOnlyBefore = (uCurrent & FILE_ATTRIBUTE_READONLY) != 0;

      if (bDiffer && bReadOnlyBefore)
      {

         ::set_file_attributes(path, uWanted);

      }

      if (filestatus.m_iModificationTime != 0)
      {

         try
         {

            ::veru_windows_common::write_status_file_times(path, filestatus, "apex_windows::file_context::set_status safe_create_file failed");

         }
         catch (...)
         {

            // Nothing half done: the read-only bit lifted for the times comes back.
            if (bDiffer && bReadOnlyBefore)
            {

               ::set_file_attributes(path, uCurrent);

            }

            throw;

         }

      }

      if (bDiffer && !bReadOnlyBefore)
      {

         ::set_file_attributes(path, uWanted);

      }

   }


   unsigned int file_context::applied_attributes(unsigned int uCurrent, long long iStatusAttributes)
   {

      auto uApplied = (uCurrent & ~0xFFu) | ((unsigned int) iStatusAttributes & 0xFFu);

      return uApplied == 0 ? (unsigned int) FILE_ATTRIBUTE_NORMAL : uApplied;

   }


   void file_context::get_status(const ::file::path & path, ::file::file_status & filestatus)
   {

      ::find_file find;

      if (has_wildcard(path))
      {

         ::throw_file_exception_from_last_error(path, ERROR_INVALID_NAME, "veru_windows_common::file_context::get_status no such file");

      }

      if (!find.find_first(path))
      {

         auto uError = (unsigned int) ::GetLastError();

         ::throw_file_exception_from_last_error(path, uError != 0 ? uError : ERROR_FILE_NOT_FOUND, "veru_windows_common::file_context::get_status no such file");

      }

      auto & data = find.m_finddata;

      filestatus.m_iAttributes = data.dwFileAttributes & 0x7F;

      filestatus.m_iSize = (long long) (((unsigned long long) data.nFileSizeHigh << 32) | data.nFileSizeLow);

      filestatus.m_iModificationTime = seconds_of_file_time(data.ftLastWriteTime);

      auto iCreation = seconds_of_file_time(data.ftCreationTime);

      auto iAccess = seconds_of_file_time(data.ftLastAccessTime);

      filestatus.m_iCreationTime = iCreation > 0 ? iCreation : filestatus.m_iModificationTime;

      filestatus.m_iAccessTime = iAccess > 0 ? iAccess : filestatus.m_iModificationTime;

      find.close();

   }


} // namespace veru_windows_common
