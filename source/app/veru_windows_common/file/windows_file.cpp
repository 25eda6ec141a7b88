#include "veru_windows_common/file/windows_file.h"

#include "veru/exception/last_error.h"
#include "veru/exception/throw_exception.h"
#include "veru/file/open_flags.h"
#include "veru/object/particle.h"
#include "veru/text/wide_path.h"
#include "veru_windows_common/file/full_path_name.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>


namespace windows
{


   namespace
   {


      constexpr long long WRITE_PIECE_LIMIT = 0xFFFFFFFFLL;


      bool is_valid_handle(void * handle)
      {

         return handle != INVALID_HANDLE_VALUE && handle != nullptr;

      }


      ::file::path path_without_long_path_marker(const ::wstring & wstr)
      {

         auto pwszPath = wstr.c_str();

         if (::wcsncmp((const wchar_t *) pwszPath, L"\\\\?\\", 4) == 0)
         {

            pwszPath += 4;

         }

         return ::file::path(::string(pwszPath));

      }


   } // namespace


   file::file() :
      m_handle(INVALID_HANDLE_VALUE),
      m_ppath(&m_path),
      m_pwstrPath(&m_wstrPath),
      m_peopen(&m_eopen)
   {

   }


   file::~file()
   {

      close();

   }


   bool file::is_open() const
   {

      return is_valid_handle(m_handle);

   }


   bool file::safe_create_file(const ::file::path & path, unsigned int uDesiredAccess, unsigned int uShareMode, ::_SECURITY_ATTRIBUTES * psecurityattributes, unsigned int uCreationDisposition, unsigned int uFlagsAndAttributes)
   {

      // Opening again must not leak the handle held so far.
      close();

      if (&path != m_ppath)
      {

         *m_ppath = path;

      }

      *m_pwstrPath = ::wide_path::from_utf8_normalized(m_ppath->c_str());

      // Absolute first, so that relative paths, ".." and server paths keep naming their file.
      auto wstrLong = ::veru_windows_common::absolute_long_path(*m_ppath);

      m_handle = ::CreateFileW(wstrLong.c_str(), uDesiredAccess, uShareMode, (LPSECURITY_ATTRIBUTES) psecurityattributes, uCreationDisposition, uFlagsAndAttributes, nullptr);

      if (is_valid_handle(m_handle))
      {

         return true;

      }

      m_handle = INVALID_HANDLE_VALUE;

      auto uError = (unsigned int) ::GetLastError();

      if (uError != ERROR_FILE_NOT_FOUND && uError != ERROR_PATH_NOT_FOUND)
      {

         ::string strLong(wstrLong.c_str());

         auto strMessage = ::operating_system::last_error_message(uError);

         ::particle::global_trace_warning_format("safe_create_file : CreateFileW failed %s %u dwDesiredAccess=%u dwShareMode=%u lpSecurityAttributes=0x%llx dwCreationDisposition=%u dwFlagsAndAttributes=%u hTemplateFile=0x%llx \"%s\"",
            strLong.c_str(), uError, uDesiredAccess, uShareMode, (unsigned long long) (uintptr_t) psecurityattributes, uCreationDisposition, uFlagsAndAttributes, 0ull, strMessage.c_str());

      }

      ::SetLastError(uError);

      return false;

   }


   create_file_arguments create_file_arguments::from_open_flags(unsigned int eopen)
   {

      create_file_arguments arguments;

      auto uAccess = eopen & ::file::e_open_read_write;

      arguments.m_uDesiredAccess = uAccess == ::file::e_open_write ? GENERIC_WRITE
         : uAccess == ::file::e_open_read_write ? (GENERIC_READ | GENERIC_WRITE) : GENERIC_READ;

      switch (eopen & ::file::e_open_share_mask)
      {
      case ::file::e_open_share_deny_write: arguments.m_uShareMode = FILE_SHARE_READ; break;
      case ::file::e_open_share_deny_read: arguments.m_uShareMode = FILE_SHARE_WRITE; break;
      case ::file::e_open_share_deny_none: arguments.m_uShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
      default: arguments.m_uShareMode = 0; break;
      }

      arguments.m_bSecurityAttributes = (eopen & ::file::e_open_no_inherit) != 0;

      if (eopen & ::file::e_open_create)
      {

         arguments.m_uCreationDisposition = (eopen & ::file::e_open_no_truncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

      }
      else
      {

         arguments.m_uCreationDisposition = OPEN_EXISTING;

      }

      arguments.m_uFlagsAndAttributes = FILE_ATTRIBUTE_NORMAL;

      return arguments;

   }


   bool file::open(const ::file::path & path, unsigned int eopen)
   {

      *m_peopen = eopen;

      auto arguments = create_file_arguments::from_open_flags(eopen);

      SECURITY_ATTRIBUTES securityattributes{ sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE };

      return safe_create_file(path, arguments.m_uDesiredAccess, arguments.m_uShareMode,
         arguments.m_bSecurityAttributes ? (::_SECURITY_ATTRIBUTES *) &securityattributes : nullptr,
         arguments.m_uCreationDisposition, arguments.m_uFlagsAndAttributes);

   }


   long long file::write(const void * p, long long iCount)
   {

      long long iTotal = 0;

      // One WriteFile takes at most 4 GiB - 1: larger blocks go in pieces until all is written.
      while (iTotal < iCount)
      {

         auto uPiece = (DWORD) std::min(iCount - iTotal, WRITE_PIECE_LIMIT);

         DWORD dwWritten = 0;

         if (!::WriteFile(m_handle, (const unsigned char *) p + iTotal, uPiece, &dwWritten, nullptr))
         {

            throw_windows_file_error();

         }

         if (dwWritten == 0)
         {

            break;

         }

         iTotal += dwWritten;

      }

      return iTotal;

   }


   void file::flush_file_buffers()
   {

      if (::FlushFileBuffers(m_handle))
      {

         return;

      }

      auto uError = (unsigned int) ::GetLastError();

      if (uError == ERROR_ACCESS_DENIED || uError == ERROR_INVALID_HANDLE)
      {

         return;

      }

      if (uError == ERROR_NO_SYSTEM_RESOURCES)
      {

         ::particle::global_trace_information_format("Insufficient system resources exist to complete the requested service. (::windows::file::flush_file_buffers())");

         return;

      }

      throw_windows_file_error(uError);

   }


   long long file::get_size()
   {

      LARGE_INTEGER largeinteger{};

      if (!::GetFileSizeEx(m_handle, &largeinteger))
      {

         throw_windows_file_error();

      }

      return largeinteger.QuadPart;

   }


   void file::set_size(long long iSize)
   {

      LARGE_INTEGER largeinteger{};

      largeinteger.QuadPart = iSize;

      if (!::SetFilePointerEx(m_handle, largeinteger, nullptr, FILE_BEGIN) || !::SetEndOfFile(m_handle))
      {

         throw_windows_file_error();

      }

   }


   ::file::path file::final_path()
   {

      auto dwLength = ::GetFinalPathNameByHandleW(m_handle, nullptr, 0, 0);

      // The file may be renamed between the two calls: a longer name answers the size it
      // now needs instead of the name, and is asked again into a buffer of that size.
      for (int iTry = 0; iTry < 4 && dwLength != 0; iTry++)
      {

         ::wstring wstr;

         auto pwsz = wstr.get_buffer(dwLength);

         auto dwWritten = ::GetFinalPathNameByHandleW(m_handle, (wchar_t *) pwsz, dwLength, 0);

         if (dwWritten < dwLength)
         {

            wstr.set_length(dwWritten);

            return path_without_long_path_marker(wstr);

         }

         dwLength = dwWritten;

      }

      return {};

   }


   void file::close()
   {

      if (is_valid_handle(m_handle))
      {

         ::CloseHandle(m_handle);

      }

      m_handle = INVALID_HANDLE_VALUE;

   }


   void file::throw_windows_file_error(unsigned int uError)
   {

      ::throw_file_exception_from_last_error(*m_ppath, uError ? uError : (unsigned int) ::GetLastError());

   }


} // namespace windows
