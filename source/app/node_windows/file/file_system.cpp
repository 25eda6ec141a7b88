#include "node_windows/file/file_system.h"

#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru_windows_common/datetime/file_time.h"
#include "veru_windows_common/file/windows_file.h"

#include <windows.h>


namespace veru_windows
{


   file_system::file_system() = default;


   file_system::~file_system() = default;


   ::veru::time file_system::modification_time(const ::file::path & path)
   {

      auto pathFull = absolute_path(path);

      ::windows::file file;

      if (!file.safe_create_file(pathFull, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0))
      {

         ::throw_file_exception_from_last_error(pathFull, 0, "veru_windows::file_system::modification_time safe_create_file failed");

      }

      FILETIME filetime{};

      if (!::GetFileTime(file.m_handle, nullptr, nullptr, &filetime))
      {

         file.throw_windows_file_error();

      }

      return ::veru_windows_common::time_from_file_time(((unsigned long long) filetime.dwHighDateTime << 32) | filetime.dwLowDateTime);

   }


   void file_system::set_modification_time(const ::file::path & path, const ::veru::time & time)
   {

      auto pathFull = absolute_path(path);

      ::windows::file file;

      if (!file.safe_create_file(pathFull, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0))
      {

         ::throw_file_exception_from_last_error(pathFull, 0, "veru_windows::file_system::set_modification_time safe_create_file failed");

      }

      unsigned long long uTicks = 0;

      if (!::veru_windows_common::checked_file_time_from_time(time, uTicks))
      {

         file.throw_windows_file_error(ERROR_INVALID_PARAMETER);

      }

      FILETIME filetime{ (DWORD) uTicks, (DWORD) (uTicks >> 32) };

      if (!::SetFileTime(file.m_handle, nullptr, nullptr, &filetime))
      {

         file.throw_windows_file_error();

      }

   }


   ::file::path file_system::temporary_folder()
   {

      ::wstring wstr;

      auto pwsz = wstr.get_buffer(4160);

      auto dwLength = ::GetTempPathW(4160, (wchar_t *) pwsz);

      if (dwLength == 0 || dwLength > 4160)
      {

         throw ::exception(::error_failed);

      }

      wstr.set_length(dwLength);

      return ::file::path(::string(wstr.c_str()));

   }


   ::file::path file_system::temporary_file_path(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrExtension)
   {

      return temporary_path(scopedstrName, scopedstrExtension);

   }


   ::file::path file_system::put_unique_file(const ::file::path & pathFolder, const ::scoped_string & scopedstrPrefix, const ::scoped_string & scopedstrExtension, const ::block & block)
   {

      return unique_file_path(pathFolder, scopedstrPrefix, scopedstrExtension, block);

   }


} // namespace veru_windows
