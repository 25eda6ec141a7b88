#include "veru_windows_common/file/path_system.h"

#include "veru/exception/throw_exception.h"
#include "veru/file/file_operation.h"
#include "veru/text/wide_path.h"
#include "veru_windows_common/file/full_path_name.h"

#include <windows.h>


namespace
{


   // A handle closed on every way out.
   class file_handle
   {
   public:


      HANDLE m_handle;


      explicit file_handle(HANDLE handle) : m_handle(handle) {}
      ~file_handle() { if (is_open()) ::CloseHandle(m_handle); }
      file_handle(const file_handle &) = delete;
      file_handle & operator = (const file_handle &) = delete;


      bool is_open() const { return m_handle != INVALID_HANDLE_VALUE; }


   };


   ::wstring long_form(const ::file::path & path)
   {

      return ::veru_windows_common::absolute_long_path(path);

   }


   // "\\?\UNC\server\x" back to "\\server\x", "\\?\C:\x" to "C:\x".
   ::string without_long_path_prefix(const ::wstring & wstr)
   {

      auto pwsz = wstr.c_str();

      if (::wcsncmp(pwsz, L"\\\\?\\UNC\\", 8) == 0)
      {

         return ::string("\\\\") + ::string(pwsz + 8);

      }

      if (::wcsncmp(pwsz, L"\\\\?\\", 4) == 0)
      {

         return ::string(pwsz + 4);

      }

      return ::string(pwsz);

   }


   // The final path of the open handle; empty when the system cannot tell it.
   ::file::path final_path_of(HANDLE handle)
   {

      DWORD dwSize = MAX_PATH;

      for (int iTry = 0; iTry < 4; iTry++)
      {

         ::wstring wstr;

         auto pwsz = wstr.get_buffer(dwSize);

         auto dwLength = ::GetFinalPathNameByHandleW(handle, pwsz, dwSize, FILE_NAME_NORMALIZED);

         if (dwLength == 0)
         {

            return {};

         }

         if (dwLength < dwSize)
         {

            wstr.set_length(dwLength);

            return ::file::path(without_long_path_prefix(wstr));

         }

         dwSize = dwLength + 1;

      }

      return {};

   }


   HANDLE open_for_final_path(const ::file::path & path, bool bFolder)
   {

      return ::CreateFileW(long_form(path).c_str(), bFolder ? GENERIC_READ : FILE_READ_DATA, FILE_SHARE_READ, nullptr,
         OPEN_EXISTING, bFolder ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL, nullptr);

   }


} // namespace


namespace veru_windows_common
{


   path_system::path_system()
   {

   }


   path_system::~path_system()
   {

   }


   ::string path_system::native_path(const ::scoped_string & scopedstr)
   {

      auto wstr = ::wide_path::from_utf8_normalized(::string(scopedstr).c_str());

      return ::string(wstr.c_str(), wstr.length());

   }


   ::file::path path_system::_real_path(const ::file::path & path)
   {

      auto uAttributes = ::file_attributes(path);

      if (uAttributes == INVALID_FILE_ATTRIBUTES)
      {

         auto uError = ::GetLastError();

         if (uError == ERROR_FILE_NOT_FOUND || uError == ERROR_PATH_NOT_FOUND)
         {

            return {};

         }

         ::throw_windows_last_error({}, uError);

      }

      bool bFolder = (uAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;

      file_handle handle(open_for_final_path(path, bFolder));

      if (!handle.is_open())
      {

         ::throw_windows_last_error(bFolder ? "veru_windows::path_system::_real_path safe_create_file failed (e_type_directory)"
            : "veru_windows::path_system::_real_path safe_create_file failed (e_type_file)");

      }

      return final_path_of(handle.m_handle);

   }


   ::file::path path_system::_safe_real_path(const ::file::path & path)
   {

      try
      {

         if (::file_attributes(path) == INVALID_FILE_ATTRIBUTES)
         {

            return path;

         }

         return _real_path(path);

      }
      catch (...)
      {

         return {};

      }

   }


   ::file::path path_system::full_path(const ::scoped_string & scopedstr)
   {

      auto wstr = ::veru_windows_common::full_path_name(::wide_path::from_utf8_normalized(::string(scopedstr).c_str()));

      return ::file::path(::string(wstr.c_str(), wstr.length()));

   }


   void path_system::rename(const ::file::path & pathNew, const ::file::path & pathExisting)
   {

      // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
      if (!::MoveFileExW(long_form(pathExisting).c_str(), long_form(pathNew).c_str(), 0))
      {

         ::throw_plain_exception();

      }

   }


   bool path_system::create_symbolic_link(const ::file::path & pathLink, const ::file::path & pathTarget)
   {

      DWORD dwFlags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;

      if (safe_file_kind(pathTarget) == ::file::e_type_directory)
      {

         dwFlags |= SYMBOLIC_LINK_FLAG_DIRECTORY;

      }

      if (!::CreateSymbolicLinkW(long_form(pathLink).c_str(), long_form(pathTarget).c_str(), dwFlags))
      {

         ::throw_plain_exception();

      }

      return true;

   }


} // namespace veru_windows_common
