#include "veru_windows_common/file/file_system.h"

#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_operation.h"
#include "veru/file/open_flags.h"
#include "veru/status/status_conversion.h"
#include "veru_windows_common/file/file.h"
#include "veru_windows_common/file/windows_file.h"

#include <windows.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <sys/utime.h>


namespace veru_windows_common
{


   namespace
   {


      constexpr long long COPY_BUFFER_SIZE = 0x100000;


      unsigned int existing_attributes(const ::file::path & path)
      {

         auto uAttributes = ::file_attributes(path);

         if (uAttributes == e_file_attribute_invalid)
         {

            throw ::exception(::error_failed);

         }

         return uAttributes;

      }


      // A new empty, writable file; false when the run-time open refuses.
      bool create_empty_writable(const ::file::path & path)
      {

         ::wstring wstr(path.c_str());

         int iDescriptor = -1;

         if (::_wsopen_s(&iDescriptor, (const wchar_t *) wstr.c_str(), _O_WRONLY | _O_CREAT, _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0)
         {

            return false;

         }

         ::_close(iDescriptor);

         return true;

      }


   } // namespace


   file_system::file_system() = default;


   file_system::~file_system() = default;


   void file_system::ensure_exists(const ::file::path & path)
   {

      if (exists(path))
      {

         return;

      }

      auto pathFull = absolute_path(path);

      if (!create_empty_writable(pathFull))
      {

         throw ::exception(::error_failed, "ensure_exists failed to open file at path \"" + ::string(pathFull) + "\"");

      }

      clear_read_only(pathFull);

   }


   void file_system::touch(const ::file::path & path)
   {

      auto pathFull = absolute_path(path);

      create_folder(pathFull.folder());

      if (!exists(pathFull))
      {

         if (!create_empty_writable(pathFull))
         {

            throw ::exception(::status_from_errno(errno));

         }

         return;

      }

      set_normal_attributes(pathFull);

      clear_read_only(pathFull);

      ::wstring wstr(pathFull.c_str());

      auto iNow = ::_time64(nullptr);

      __utimbuf64 utimbuf{ iNow, iNow };

      if (::_wutime64((const wchar_t *) wstr.c_str(), &utimbuf) != 0)
      {

         throw ::exception(::status_from_errno(errno));

      }

   }


   void file_system::clear_read_only(const ::file::path & path)
   {

      auto pathFull = absolute_path(path);

      auto uAttributes = existing_attributes(pathFull);

      if (uAttributes & FILE_ATTRIBUTE_READONLY)
      {

         ::set_file_attributes(pathFull, uAttributes & ~FILE_ATTRIBUTE_READONLY);

      }

   }


   void file_system::set_normal_attributes(const ::file::path & path)
   {

      auto pathFull = absolute_path(path);

      if (existing_attributes(pathFull) != FILE_ATTRIBUTE_NORMAL)
      {

         ::set_file_attributes(pathFull, FILE_ATTRIBUTE_NORMAL);

      }

   }


   ::file::path file_system::module_path()
   {

      ::wstring wstr;

      auto pwsz = wstr.get_buffer(4160);

      auto dwLength = ::GetModuleFileNameW(nullptr, (wchar_t *) pwsz, 4160);

      wstr.set_length(dwLength < 4160 ? dwLength : 0);

      return ::file::path(::string(wstr.c_str()));

   }


   long long file_system::get_size(const ::file::path & path)
   {

      auto pathFull = absolute_path(path);

      ::windows::file file;

      if (!file.safe_create_file(pathFull, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
      {

         ::throw_file_exception_from_last_error(pathFull, 0, "veru_windows_common::file_system::get_size safe_create_file failed");

      }

      return file.get_size();

   }


   void file_system::copy_file(const ::file::path & pathTarget, const ::file::path & pathSource, bool bOverwrite)
   {

      // Overwrite false keeps an existing target, as the base does.
      if (!bOverwrite && exists(pathTarget))
      {

         return;

      }

      if (is_same_file(pathTarget, pathSource))
      {

         return;

      }

      auto pathTargetFull = absolute_path(pathTarget);

      auto pathSourceFull = absolute_path(pathSource);

      auto pfileSource = ::pointer < ::veru_windows_common::file >::adopt(new ::veru_windows_common::file());

      pfileSource->open(pathSourceFull, ::file::e_open_read | ::file::e_open_share_deny_none, nullptr);

      auto pfileTarget = ::pointer < ::veru_windows_common::file >::adopt(new ::veru_windows_common::file());

      pfileTarget->open(pathTargetFull, ::file::e_open_write | ::file::e_open_create | ::file::e_open_defer_create_directory, nullptr);

      ::memory memory;

      memory.set_size(COPY_BUFFER_SIZE);

      while (auto iRead = pfileSource->read(memory.data(), memory.size()))
      {

         pfileTarget->write(memory.data(), iRead);

      }

      pfileTarget->set_modification_time(pfileSource->modification_time());

   }


   void file_system::put_block(const ::file::path & path, const ::block & block)
   {

      auto pathFull = absolute_path(path);

      create_folder(pathFull.folder());

      ::windows::file file;

      if (!file.safe_create_file(pathFull, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL))
      {

         ::throw_file_exception_from_last_error(pathFull, 0, "veru_windows_common::file_system::put_block safe_create_file failed");

      }

      file.write(block.data(), block.size());

   }


} // namespace veru_windows_common
