#pragma once

#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <string>
#include <vector>


namespace node_windows_test
{


   // Names the files made in the user's recent-documents folder since the watch began. Every
   // program of the account shares the shell's list, which keeps only its newest entries: a link
   // may already be pushed out by other programs' entries when a test looks for it, but it was
   // made.
   class recent_folder_watch
   {
   public:


      HANDLE m_hfolder = INVALID_HANDLE_VALUE;
      HANDLE m_hevent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
      OVERLAPPED m_overlapped{};
      alignas(DWORD) unsigned char m_bufferChanges[65536];
      bool m_bReading = false;
      std::vector < std::wstring > m_wstraMade;


      recent_folder_watch()
      {

         wchar_t wsz[MAX_PATH] = {};

         ::SHGetFolderPathW(nullptr, CSIDL_RECENT, nullptr, 0, wsz);

         std::error_code error;

         std::filesystem::create_directories(wsz, error);

         m_hfolder = ::CreateFileW(wsz, FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);

         read_next();

      }


      ~recent_folder_watch()
      {

         if (m_bReading)
         {

            ::CancelIo(m_hfolder);

            DWORD dwBytes = 0;

            ::GetOverlappedResult(m_hfolder, &m_overlapped, &dwBytes, TRUE);

         }

         if (m_hfolder != INVALID_HANDLE_VALUE)
         {

            ::CloseHandle(m_hfolder);

         }

         ::CloseHandle(m_hevent);

      }


      recent_folder_watch(const recent_folder_watch &) = delete;
      recent_folder_watch & operator = (const recent_folder_watch &) = delete;


      bool is_watching() const { return m_bReading; }


      // True once a file of the name was made (or renamed into place) in the folder; waits for
      // the folder's notices at most the given time.
      bool was_made(const std::wstring & wstrName, DWORD dwMilliseconds)
      {

         const auto dwStart = ::GetTickCount();

         while (!has_made(wstrName) && m_bReading)
         {

            const DWORD dwSpent = ::GetTickCount() - dwStart;

            if (dwSpent >= dwMilliseconds)
            {

               return false;

            }

            if (::WaitForSingleObject(m_hevent, dwMilliseconds - dwSpent) != WAIT_OBJECT_0)
            {

               return false;

            }

            take_notices();

         }

         return has_made(wstrName);

      }


   protected:


      bool has_made(const std::wstring & wstrName) const
      {

         for (auto & wstr : m_wstraMade)
         {

            if (::CompareStringOrdinal(wstr.c_str(), -1, wstrName.c_str(), -1, TRUE) == CSTR_EQUAL)
            {

               return true;

            }

         }

         return false;

      }


      void read_next()
      {

         ::ResetEvent(m_hevent);

         m_overlapped = {};

         m_overlapped.hEvent = m_hevent;

         m_bReading = m_hfolder != INVALID_HANDLE_VALUE
            && ::ReadDirectoryChangesW(m_hfolder, m_bufferChanges, sizeof(m_bufferChanges), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME,
               nullptr, &m_overlapped, nullptr);

      }


      void take_notices()
      {

         DWORD dwBytes = 0;

         if (!::GetOverlappedResult(m_hfolder, &m_overlapped, &dwBytes, FALSE))
         {

            m_bReading = false;

            return;

         }

         for (DWORD dwOffset = 0; dwOffset < dwBytes;)
         {

            auto pinformation = (const FILE_NOTIFY_INFORMATION *) (m_bufferChanges + dwOffset);

            if (pinformation->Action == FILE_ACTION_ADDED || pinformation->Action == FILE_ACTION_RENAMED_NEW_NAME)
            {

               m_wstraMade.emplace_back(pinformation->FileName, pinformation->FileNameLength / sizeof(WCHAR));

            }

            if (pinformation->NextEntryOffset == 0)
            {

               break;

            }

            dwOffset += pinformation->NextEntryOffset;

         }

         read_next();

      }


   };


} // namespace node_windows_test
