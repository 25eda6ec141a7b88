#include "veru_windows_common/file/file.h"

#include "veru/datetime/sleep.h"
#include "veru/exception/file_exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_status.h"
#include "veru/file/open_flags.h"
#include "veru/file/path_system.h"
#include "veru/function/procedure_call.h"
#include "veru/message_box/message_box.h"
#include "veru/platform/application.h"
#include "veru/status/status_conversion.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru_windows_common/datetime/file_time.h"

#include <windows.h>

#include <algorithm>


namespace veru_windows_common
{


   namespace
   {


      constexpr unsigned int OPEN_FLAG_REMOVED = 0x8000;
      constexpr long long READ_PIECE_LIMIT = 0xFFFFFFFFLL;


      unsigned long long joined(DWORD dwHigh, DWORD dwLow)
      {

         return ((unsigned long long) dwHigh << 32) | dwLow;

      }


      ::veru::time time_of(const FILETIME & filetime)
      {

         return ::veru_windows_common::time_from_file_time(joined(filetime.dwHighDateTime, filetime.dwLowDateTime));

      }


      bool keeps_waiting_on_task()
      {

         auto ptask = ::current_task();

         return !ptask || ptask->task_get_run();

      }


   } // namespace


   file::file()
   {

      m_file.m_ppath = &m_path;

      m_file.m_pwstrPath = &m_wstrPath;

      m_file.m_peopen = &m_eopen;

   }


   file::~file()
   {

      // Closing flushes, and a flush can fail; nothing may leave a destructor.
      try
      {

         close();

      }
      catch (const ::exception &)
      {

         global_trace_warning_format("veru_windows_common::file: closing \"%s\" failed", m_path.c_str());

      }

      m_file.close();

   }


   ::veru::time file::sharing_violation_sleep(const ::veru::time & timeTimeout)
   {

      auto iNanoseconds = (timeTimeout.m_iSecond * 1'000'000'000LL + timeTimeout.m_iNanosecond) / 10;

      iNanoseconds = std::max(iNanoseconds, 50'000'000LL);

      return { iNanoseconds / 1'000'000'000LL, iNanoseconds % 1'000'000'000LL };

   }


   void file::open(const ::file::path & path, unsigned long long eopen)
   {

      open(path, (unsigned int) eopen, nullptr);

   }


   void file::open(const ::file::path & path, unsigned int eopen, ::pointer < ::file::exception > * pexceptionHolder)
   {

      ::error_code errorcode;

      ::file::path pathReported;

      ::string strMessage;

      if (path.is_empty() || path.c_str()[0] == '\0')
      {

         m_estatus = ::error_empty_file_name;

         errorcode = { e_error_code_generic, -1 };

         strMessage = "file with empty name!!";

      }
      else
      {

         if (is_opened())
         {

            close();

         }

         eopen &= ~OPEN_FLAG_REMOVED;

         if ((eopen & ::file::e_open_defer_create_directory) && (eopen & ::file::e_open_write))
         {

            create_folder_of(path);

         }

         m_path = path;

         auto timeStart = ::veru::time::now();

         unsigned int uError = 0;

         while (true)
         {

            if (m_file.open(m_path, eopen))
            {

               m_eopen = eopen;

               m_estatus = ::success;

               set_flag(e_flag_success);

               clear_flag(e_flag_timed_out | e_flag_failure);

               return;

            }

            uError = (unsigned int) ::GetLastError();

            if (uError == ERROR_SHARING_VIOLATION && !(eopen & ::file::e_open_no_share_violation_wait))
            {

               if (!keeps_waiting_on_task() || ::veru::time::now() - timeStart >= m_timeOpenTimeout)
               {

                  break;

               }

               ::sleep(sharing_violation_sleep(m_timeOpenTimeout));

               continue;

            }

            if (uError == ERROR_ACCESS_DENIED && (eopen & ::file::e_open_write) && !(eopen & ::file::e_open_read))
            {

               eopen |= ::file::e_open_read;

               continue;

            }

            break;

         }

         errorcode = ::error_code::from_last_error(uError);

         m_estatus = ::status_from_windows_error(uError);

         pathReported = m_path;

         strMessage = "Create File has failed.";

      }

      clear_flag(e_flag_success);

      set_flag(e_flag_failure);

      if (m_estatus == ::error_access_denied && (eopen & ::file::e_open_no_exception) && (eopen & ::file::e_open_write))
      {

         post_access_denied_message_box();

      }

      if (!(eopen & ::file::e_open_no_exception))
      {

         throw ::file::exception(m_estatus, errorcode, pathReported, strMessage);

      }

      if (pexceptionHolder)
      {

         *pexceptionHolder = ::pointer < ::file::exception >::adopt(new ::file::exception(m_estatus, errorcode, pathReported, strMessage));

      }

   }


   void file::create_folder_of(const ::file::path & path)
   {

      auto pathFolder = path.folder();

      if (pathFolder.is_empty())
      {

         return;

      }

      if (m_pcontext)
      {

         m_pcontext->get_directory_system()->create(pathFolder);

         return;

      }

      auto pdirectorysystem = ::pointer < ::directory_system >::adopt(new ::directory_system());

      pdirectorysystem->create(pathFolder);

   }


   void file::post_access_denied_message_box()
   {

      ::wstring wstrModule;

      auto pwsz = wstrModule.get_buffer(4160);

      wstrModule.set_length(::GetModuleFileNameW(nullptr, (wchar_t *) pwsz, 4160));

      ::string strModule(wstrModule.c_str());

      ::string strTitle(::path_title(::file_path_name(strModule)));

      strTitle += " - Access Denied!";

      ::string strMessage = "Couldn't write to file \"" + ::string(m_path) + "\".\nAccess Denied!!\n(Is any anti-virus program blocking this program: \"" + strModule + "\"?";

      auto pmessagebox = ::create_message_box(this, strMessage, strTitle, 0, {}, nullptr);

      // Posted to the context: the open does not wait for the user.
      ::procedure_call procedurecall(pmessagebox);

   }


   ::file::file_status file::get_status()
   {

      ::file::file_status filestatus;

      filestatus.m_path = m_path;

      BY_HANDLE_FILE_INFORMATION information{};

      if (!::GetFileInformationByHandle(m_file.m_handle, &information))
      {

         throw_last_error();

      }

      filestatus.m_iSize = (long long) joined(information.nFileSizeHigh, information.nFileSizeLow);

      filestatus.m_iAttributes = information.dwFileAttributes == INVALID_FILE_ATTRIBUTES ? 0 : (information.dwFileAttributes & 0xFF);

      auto timeModification = time_of(information.ftLastWriteTime);

      auto timeCreation = time_of(information.ftCreationTime);

      auto timeAccess = time_of(information.ftLastAccessTime);

      filestatus.m_iModificationTime = timeModification.m_iSecond;

      filestatus.m_iCreationTime = timeCreation.m_iSecond > 0 ? timeCreation.m_iSecond : timeModification.m_iSecond;

      filestatus.m_iAccessTime = timeAccess.m_iSecond > 0 ? timeAccess.m_iSecond : timeModification.m_iSecond;

      return filestatus;

   }


   ::file::path file::get_file_path()
   {

      return m_path;

   }


   void file::set_file_path(const ::file::path & path)
   {

      m_path = path;

   }


   void file::lock(memsize iPosition, memsize iCount)
   {

      if (!::LockFile(m_file.m_handle, (DWORD) iPosition, (DWORD) ((unsigned long long) iPosition >> 32), (DWORD) iCount, (DWORD) ((unsigned long long) iCount >> 32)))
      {

         throw_last_error();

      }

   }


   void file::unlock(memsize iPosition, memsize iCount)
   {

      if (!::UnlockFile(m_file.m_handle, (DWORD) iPosition, (DWORD) ((unsigned long long) iPosition >> 32), (DWORD) iCount, (DWORD) ((unsigned long long) iCount >> 32)))
      {

         throw_last_error();

      }

   }


   bool file::is_opened()
   {

      return m_file.is_open();

   }


   long long file::flush()
   {

      if (m_file.is_open() && (m_eopen & ::file::e_open_write))
      {

         m_file.flush_file_buffers();

      }

      return 0;

   }


   long long file::close()
   {

      // The handle is released even when the flush raises.
      struct close_at_exit
      {
         file * m_pfile;
         ~close_at_exit()
         {
            m_pfile->m_eopen = 0;
            m_pfile->m_wstrPath.clear();
            m_pfile->m_path = ::file::path();
            m_pfile->m_file.close();
         }
      } closeatexit{ this };

      if (m_eopen & ::file::e_open_write)
      {

         flush();

      }

      return 0;

   }


   memsize file::set_size(memsize iSize)
   {

      m_file.set_size(iSize);

      return iSize;

   }


   memsize file::get_size()
   {

      return m_file.get_size();

   }


   memsize file::translate(memsize iOffset, ::file::enum_seek eseek)
   {

      if (!m_file.is_open())
      {

         throw_last_error("m_file.nok()");

      }

      LARGE_INTEGER largeinteger{};

      largeinteger.QuadPart = iOffset;

      LARGE_INTEGER largeintegerNew{};

      if (!::SetFilePointerEx(m_file.m_handle, largeinteger, &largeintegerNew, (DWORD) eseek))
      {

         throw_last_error();

      }

      return largeintegerNew.QuadPart;

   }


   memsize file::get_position()
   {

      return translate(0, ::file::seek_current);

   }


   memsize file::read(void * p, memsize iSize)
   {

      long long iTotal = 0;

      while (iTotal < iSize)
      {

         DWORD dwRead = 0;

         auto uPiece = (DWORD) std::min(iSize - iTotal, READ_PIECE_LIMIT);

         if (!::ReadFile(m_file.m_handle, (unsigned char *) p + iTotal, uPiece, &dwRead, nullptr))
         {

            throw_last_error();

         }

         if (dwRead == 0)
         {

            break;

         }

         iTotal += dwRead;

      }

      return iTotal;

   }


   void file::write(const void * p, memsize iSize)
   {

      if (!p || iSize <= 0)
      {

         return;

      }

      if (m_file.write(p, iSize) < iSize)
      {

         throw ::file::exception(::error_file, ::error_code::from_last_error(0xFFFFFFFF), m_path, "amountWritten < amountToWrite - is disk full?");

      }

   }


   ::veru::time file::modification_time()
   {

      FILETIME filetime{};

      if (!::GetFileTime(m_file.m_handle, nullptr, nullptr, &filetime))
      {

         throw_last_error();

      }

      return time_of(filetime);

   }


   void file::set_modification_time(const ::veru::time & time)
   {

      set_file_time(nullptr, nullptr, &time);

   }


   void file::set_file_time(const ::veru::time * ptimeCreation, const ::veru::time * ptimeAccess, const ::veru::time * ptimeModification)
   {

      FILETIME filetimea[3]{};

      const ::veru::time * ptimea[3] = { ptimeCreation, ptimeAccess, ptimeModification };

      for (int i = 0; i < 3; i++)
      {

         if (ptimea[i])
         {

            unsigned long long uTicks = 0;

            // A time no FILETIME holds would wrap into another date.
            if (!::veru_windows_common::checked_file_time_from_time(*ptimea[i], uTicks))
            {

               ::throw_file_exception_from_last_error(m_path, ERROR_INVALID_PARAMETER, "set_file_time: a time out of the file system's range");

            }

            filetimea[i] = { (DWORD) uTicks, (DWORD) (uTicks >> 32) };

         }

      }

      if (!::SetFileTime(m_file.m_handle, ptimea[0] ? &filetimea[0] : nullptr, ptimea[1] ? &filetimea[1] : nullptr, ptimea[2] ? &filetimea[2] : nullptr))
      {

         throw_last_error();

      }

   }


   void file::throw_last_error(const ::scoped_string & scopedstrMessage)
   {

      ::throw_file_exception_from_last_error(m_path, (unsigned int) ::GetLastError(), scopedstrMessage);

   }


} // namespace veru_windows_common
