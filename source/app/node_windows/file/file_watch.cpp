#include "node_windows/file/file_watch.h"

#include "node_windows/file/file_watcher.h"
#include "veru/string/string.h"
#include "veru/text/wide_path.h"

#include <algorithm>
#include <cstddef>
#include <cstring>


namespace veru_windows
{


   namespace
   {


      void CALLBACK on_changes_read(DWORD dwError, DWORD dwBytes, LPOVERLAPPED poverlapped)
      {

         auto pwatch = (::veru_windows::file_watch *) poverlapped->Pointer;

         pwatch->on_read_completed(dwError, dwBytes);

      }


      // The fixed part of a record: offset to the next, action, name length.
      constexpr DWORD RECORD_HEADER_SIZE = (DWORD) offsetof(FILE_NOTIFY_INFORMATION, FileName);


      ::file::path path_of_name(const WCHAR * pwch, DWORD dwBytes)
      {

         auto iUnits = (long long) (dwBytes / sizeof(WCHAR));

         if (iUnits <= 0)
         {

            return {};

         }

         ::wstring wstr;

         auto p = wstr.get_buffer(iUnits);

         ::memcpy((void *) p, pwch, (size_t) iUnits * sizeof(WCHAR));

         wstr.set_length(iUnits);

         return ::file::path(::string(wstr.c_str()));

      }


      // INVALID_HANDLE_VALUE also for a file: its reads would fail at every step and the
      // watch would report nothing while it seemed set.
      HANDLE open_folder(const ::wstring & wstr)
      {

         auto hDirectory = ::CreateFileW((const wchar_t *) wstr.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);

         BY_HANDLE_FILE_INFORMATION information{};

         if (hDirectory == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(hDirectory, &information)
            || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
         {

            return hDirectory;

         }

         ::CloseHandle(hDirectory);

         return INVALID_HANDLE_VALUE;

      }


   } // namespace


   file_watch::file_watch() = default;


   file_watch::~file_watch()
   {

      m_bReadAgain = false;

      m_bStopping = true;

      if (m_overlapped.hEvent)
      {

         ::CloseHandle(m_overlapped.hEvent);

      }

      if (m_hDirectory != INVALID_HANDLE_VALUE)
      {

         ::CloseHandle(m_hDirectory);

      }

   }


   unsigned int file_watch::action_of(DWORD dwAction)
   {

      switch (dwAction)
      {
      case FILE_ACTION_ADDED:
      case FILE_ACTION_RENAMED_NEW_NAME:
         return ::file::e_action_added;
      case FILE_ACTION_REMOVED:
      case FILE_ACTION_RENAMED_OLD_NAME:
         return ::file::e_action_removed;
      case FILE_ACTION_MODIFIED:
         return ::file::e_action_modified;
      default:
         return ::file::e_action_none;
      }

   }


   bool file_watch::open(const ::file::path & path, bool bRecursive)
   {

      ::file::watch::open(path, bRecursive);

      auto wstr = ::wide_path::from_utf8_normalized(path.c_str());

      m_hDirectory = open_folder(wstr);

      if (m_hDirectory == INVALID_HANDLE_VALUE)
      {

         return false;

      }

      // A link or junction: the folder it resolves to is watched.
      auto dwLength = ::GetFinalPathNameByHandleW(m_hDirectory, nullptr, 0, 0);

      if (dwLength != 0)
      {

         ::wstring wstrFinal;

         auto p = wstrFinal.get_buffer(dwLength + 1);

         auto dwWritten = ::GetFinalPathNameByHandleW(m_hDirectory, (wchar_t *) p, dwLength + 1, 0);

         if (dwWritten != 0 && dwWritten <= dwLength)
         {

            wstrFinal.set_length(dwWritten);

            ::CloseHandle(m_hDirectory);

            m_hDirectory = open_folder(wstrFinal);

         }

      }

      if (m_hDirectory == INVALID_HANDLE_VALUE)
      {

         return false;

      }

      m_overlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

      m_overlapped.Pointer = (::veru_windows::file_watch *) this;

      m_dwNotifyFilter = NOTIFY_FILTER;

      m_bRecursive = bRecursive;

      m_bStopping = false;

      m_bReadAgain = true;

      return true;

   }


   bool file_watch::read_changes()
   {

      auto bOk = ::ReadDirectoryChangesW(m_hDirectory, m_buffer, BUFFER_SIZE, m_bRecursive ? TRUE : FALSE, m_dwNotifyFilter, nullptr,
         &m_overlapped, &on_changes_read);

      return bOk != FALSE;

   }


   bool file_watch::step()
   {

      if (m_bStopping || !m_bReadAgain.exchange(false))
      {

         return true;

      }

      begin_read();

      if (!read_changes())
      {

         end_read();

         m_bReadAgain = true;

         return true;

      }

      // A stop that came while the read was issued found nothing to cancel: cancelled here, so
      // that the read completes and lets the watch go.
      if (m_bStopping)
      {

         ::CancelIoEx(m_hDirectory, &m_overlapped);

      }

      return true;

   }


   void file_watch::begin_read()
   {

      m_pwatchReading = this;

      auto pwatcher = dynamic_cast < ::veru_windows::file_watcher * >(m_pwatcher);

      m_piReadingCount = pwatcher ? &pwatcher->m_iReading : nullptr;

      if (m_piReadingCount)
      {

         (*m_piReadingCount)++;

      }

   }


   void file_watch::end_read()
   {

      if (m_piReadingCount)
      {

         (*m_piReadingCount)--;

         m_piReadingCount = nullptr;

      }

      m_pwatchReading.release();

   }


   long long file_watch::finalize()
   {

      m_bReadAgain = false;

      m_bStopping = true;

      // CancelIo would reach only this thread's reads; the completion then runs on the
      // watcher's thread and lets the watch go.
      if (m_hDirectory != INVALID_HANDLE_VALUE)
      {

         ::CancelIoEx(m_hDirectory, &m_overlapped);

      }

      return ::file::watch::finalize();

   }


   void file_watch::on_read_completed(DWORD dwError, DWORD dwBytes)
   {

      ::pointer < ::file::watch > pwatchHold = m_pwatchReading;

      if (pwatchHold)
      {

         end_read();

      }

      if (m_bStopping)
      {

         return;

      }

      if (dwBytes == 0 && (dwError == NO_ERROR || dwError == ERROR_NOTIFY_ENUM_DIR))
      {

         dispatch_overflow();

      }
      else if (dwError == NO_ERROR)
      {

         dispatch_records(std::min(dwBytes, BUFFER_SIZE));

      }

      m_bReadAgain = true;

   }


   void file_watch::dispatch_overflow()
   {

      auto paction = ::pointer < ::file::action >::adopt(new ::file::action());

      paction->m_pwatch = this;

      paction->m_pathFolder = m_pathFolder;

      dispatch(paction);

   }


   void file_watch::dispatch_records(DWORD dwBytes)
   {

      for (DWORD dwOffset = 0; dwOffset + RECORD_HEADER_SIZE <= dwBytes;)
      {

         auto pinfo = (const FILE_NOTIFY_INFORMATION *) (m_buffer + dwOffset);

         auto dwNameBytes = std::min(pinfo->FileNameLength, dwBytes - dwOffset - RECORD_HEADER_SIZE);

         auto paction = ::pointer < ::file::action >::adopt(new ::file::action());

         paction->m_pwatch = this;

         paction->m_pathFolder = m_pathFolder;

         paction->m_pathFile = path_of_name(pinfo->FileName, dwNameBytes);

         paction->m_eaction = action_of(pinfo->Action);

         dispatch(paction);

         // A next record that would begin past the bytes delivered ends the walk.
         if (pinfo->NextEntryOffset == 0 || pinfo->NextEntryOffset > dwBytes - dwOffset)
         {

            break;

         }

         dwOffset += pinfo->NextEntryOffset;

      }

   }


} // namespace veru_windows
