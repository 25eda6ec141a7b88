#include "node_windows/file/file_context.h"

#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/file/file_operation.h"
#include "veru/file/memory_file.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/text/wide_path.h"
#include "veru_windows_common/file/full_path_name.h"
#include "veru_windows_common/file/windows_file.h"

#include <cstdlib>
#include <cstring>


namespace
{


   constexpr unsigned int RESOURCE_ARCHIVE_ID = 1024;

   constexpr unsigned int MODULE_TEXT_UNITS = 2080;

   // DELETE_ON_CLOSE | BACKUP_SEMANTICS, and OPEN_REPARSE_POINT so that a symbolic link is
   // erased itself instead of its target.
   constexpr DWORD ERASE_FLAGS = FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;


   ::wstring context_wide(const ::file::path & path)
   {

      return ::wide_path::from_utf8_normalized(path.c_str());

   }


   // The text after the last "." that follows the last separator, upper-cased.
   ::string resource_type_text(const ::string & str)
   {

      auto psz = str.c_str();

      auto pszName = psz;

      for (auto p = psz; *p; p++)
      {

         if (*p == '/' || *p == '\\')
         {

            pszName = p + 1;

         }

      }

      auto pszDot = ::strrchr(pszName, '.');

      if (!pszDot)
      {

         return {};

      }

      ::string strType(pszDot + 1);

      strType.make_upper();

      return strType;

   }


   HRSRC find_module_resource(HMODULE hmodule, unsigned int uId, const wchar_t * pwszType, HMODULE & hmoduleFound)
   {

      auto pwszName = MAKEINTRESOURCEW(uId & 0xFFFF);

      for (auto hmoduleTry : { hmodule, (HMODULE) nullptr, ::GetModuleHandleW(nullptr) })
      {

         if (auto hrsrc = ::FindResourceW(hmoduleTry, pwszName, pwszType))
         {

            hmoduleFound = hmoduleTry;

            return hrsrc;

         }

      }

      return nullptr;

   }


   // A folder that still holds entries stays when its delete-on-close handle closes, and
   // nothing says so: its removal is asked for now, so that the refusal is raised.
   void refuse_kept_folder(::windows::file & file, const ::file::path & path)
   {

      BY_HANDLE_FILE_INFORMATION information{};

      if (!::GetFileInformationByHandle((HANDLE) file.m_handle, &information)
         || !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      {

         return;

      }

      FILE_DISPOSITION_INFO disposition{ TRUE };

      if (::SetFileInformationByHandle((HANDLE) file.m_handle, FileDispositionInfo, &disposition, sizeof(disposition)))
      {

         return;

      }

      ::throw_file_exception_from_last_error(path, ::GetLastError(), "apex_windows::file_context::erase the folder is not empty");

   }


} // namespace


namespace veru_windows
{


   HMODULE file_context::s_hmoduleResource = nullptr;


   file_context::file_context()
   {

   }


   file_context::~file_context()
   {

   }


   ::file::path file_context::short_path(const ::file::path & path)
   {

      auto wstrLong = ::veru_windows_common::long_path_within_system_length(context_wide(path));

      auto dwLength = ::GetShortPathNameW(wstrLong.c_str(), nullptr, 0);

      if (dwLength == 0)
      {

         return path;

      }

      ::wstring wstrShort;

      auto pwsz = wstrShort.get_buffer(dwLength);

      auto dwShort = ::GetShortPathNameW(wstrLong.c_str(), pwsz, dwLength);

      if (dwShort == 0 || dwShort >= dwLength)
      {

         return path;

      }

      wstrShort.set_length(dwShort);

      return ::file::path(::string(wstrShort.c_str(), wstrShort.length()), ::file::e_path_file, 0, false, -1);

   }


   ::file::path file_context::module_short_path(HMODULE hmodule)
   {

      wchar_t wsz[MODULE_TEXT_UNITS] = {};

      ::GetModuleFileNameW(hmodule, wsz, MODULE_TEXT_UNITS);

      return short_path(::file::path(::string(wsz)));

   }


   bool file_context::last_write_file_time(const ::file::path & path, unsigned long long & uFileTime)
   {

      WIN32_FILE_ATTRIBUTE_DATA data{};

      if (!::GetFileAttributesExW(context_wide(path).c_str(), GetFileExInfoStandard, &data))
      {

         return false;

      }

      uFileTime = ((unsigned long long) data.ftLastWriteTime.dwHighDateTime << 32) | data.ftLastWriteTime.dwLowDateTime;

      return true;

   }


   ::block file_context::resource_block()
   {

      unsigned long long uSize = 0;

      auto p = load_module_resource(s_hmoduleResource ? s_hmoduleResource : ::GetModuleHandleW(nullptr), RESOURCE_ARCHIVE_ID, "ZIP", uSize);

      if (!p)
      {

         return {};

      }

      return ::block(p, (memsize) uSize);

   }


   void file_context::move(const ::file::path & pathNew, const ::file::path & pathExisting)
   {

      auto wstrNew = context_wide(pathNew);

      auto wstrExisting = context_wide(pathExisting);

      if (::MoveFileW(wstrExisting.c_str(), wstrNew.c_str()))
      {

         return;

      }

      auto dwError = ::GetLastError();

      // A source held without delete sharing is refused before the destination is looked
      // at: onto an existing destination that is the same taking over.
      bool bTakeOver = dwError == ERROR_ALREADY_EXISTS
         || (dwError == ERROR_SHARING_VIOLATION && ::GetFileAttributesW(wstrNew.c_str()) != INVALID_FILE_ATTRIBUTES);

      if (bTakeOver)
      {

         if (::CopyFileW(wstrExisting.c_str(), wstrNew.c_str(), FALSE))
         {

            if (!::DeleteFileW(wstrExisting.c_str()))
            {

               trace_information_format("Failed to delete the file to move \"%s\" error=%d", pathExisting.c_str(), (int) ::GetLastError());

            }

            return;

         }

         dwError = ::GetLastError();

      }

      ::string strMessage;

      strMessage.format("Failed to move file \"%s\" to \"%s\" error=%d", pathExisting.c_str(), pathNew.c_str(), (int) dwError);

      throw ::exception(::error_failed, strMessage);

   }


   bool file_context::move_if_free(const ::file::path & pathNew, const ::file::path & pathExisting)
   {

      auto wstrNew = context_wide(pathNew);

      auto wstrExisting = context_wide(pathExisting);

      if (::MoveFileExW(wstrExisting.c_str(), wstrNew.c_str(), MOVEFILE_COPY_ALLOWED))
      {

         return true;

      }

      auto dwError = ::GetLastError();

      if (dwError == ERROR_ALREADY_EXISTS || dwError == ERROR_FILE_EXISTS)
      {

         return false;

      }

      ::string strMessage;

      strMessage.format("Failed to move file \"%s\" to \"%s\" error=%d", pathExisting.c_str(), pathNew.c_str(), (int) dwError);

      throw ::exception(::error_failed, strMessage);

   }


   void file_context::erase(const ::file::path & path)
   {

      ::windows::file file;

      if (!file.safe_create_file(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, ERASE_FLAGS))
      {

         ::throw_file_exception_from_last_error(path, ::GetLastError(), "apex_windows::file_context::erase safe_create_file failed");

      }

      refuse_kept_folder(file, path);

      file.flush_file_buffers();

      file.close();

   }


   ::payload file_context::length(const ::file::path & path)
   {

      WIN32_FILE_ATTRIBUTE_DATA data{};

      if (!::GetFileAttributesExW(context_wide(path).c_str(), GetFileExInfoStandard, &data))
      {

         ::payload payload;

         payload.set_kind(::e_payload_null, false);

         return payload;

      }

      if (data.nFileSizeHigh == 0)
      {

         return ::payload((unsigned int) data.nFileSizeLow);

      }

      return ::payload(((unsigned long long) data.nFileSizeHigh << 32) | data.nFileSizeLow);

   }


   ::payload file_context::length(const ::file::path & path, ::payload *, ::payload *)
   {

      return length(path);

   }


   bool file_context::is_read_only(const ::file::path & path)
   {

      auto uAttributes = ::file_attributes(path);

      if (uAttributes == e_file_attribute_invalid)
      {

         ::throw_windows_last_error({});

      }

      return (uAttributes & FILE_ATTRIBUTE_READONLY) != 0;

   }


   ::pointer < ::file::file > file_context::resource_get_file(const ::file::path & path)
   {

      ::string str(path);

      auto uId = (unsigned int) ::atol(str.c_str());

      auto strType = resource_type_text(str);

      const char * pszType = strType == ::scoped_string("HTML") ? (const char *) MAKEINTRESOURCEA(23) : strType.c_str();

      unsigned long long uSize = 0;

      auto p = load_module_resource(s_hmoduleResource ? s_hmoduleResource : ::GetModuleHandleW(nullptr), uId, pszType, uSize);

      if (!p)
      {

         return {};

      }

      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

      pfile->write(p, (memsize) uSize);

      pfile->seek_to_begin();

      return pfile;

   }


   const void * file_context::load_module_resource(HMODULE hmodule, unsigned int uId, const char * pszType, unsigned long long & uSize)
   {

      ::wstring wstrType;

      const wchar_t * pwszType = (const wchar_t *) pszType;

      if ((unsigned long long) (ULONG_PTR) pszType >= 0x10000)
      {

         wstrType = ::wstring(pszType);

         pwszType = wstrType.c_str();

      }

      HMODULE hmoduleFound = nullptr;

      auto hrsrc = find_module_resource(hmodule, uId, pwszType, hmoduleFound);

      if (!hrsrc)
      {

         return nullptr;

      }

      auto hglobal = ::LoadResource(hmoduleFound, hrsrc);

      if (!hglobal)
      {

         return nullptr;

      }

      uSize = ::SizeofResource(hmoduleFound, hrsrc);

      return ::LockResource(hglobal);

   }


} // namespace veru_windows
