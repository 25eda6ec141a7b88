#pragma once

#include <windows.h>

#include <filesystem>
#include <string>


namespace apex_windows_test
{


   // A chain of folders in the temporary folder whose deepest path is longer than the
   // characters given, removed with its files at the end (deepest first: the library's
   // recursive removal does not take paths that long).
   class long_path_folder
   {
   public:


      std::wstring m_wstrTop;
      std::wstring m_wstrDeepest;


      long_path_folder(const wchar_t * pwszStem, size_t iLength)
      {

         wchar_t wszTemporary[MAX_PATH + 1] = {};

         ::GetTempPathW(MAX_PATH + 1, wszTemporary);

         m_wstrTop = std::wstring(wszTemporary) + pwszStem + std::to_wstring(::GetCurrentProcessId()) + L"_" + std::to_wstring(::GetTickCount64());

         m_wstrDeepest = m_wstrTop;

         while (m_wstrDeepest.size() < iLength)
         {

            m_wstrDeepest += L"\\folder_of_a_long_path";

         }

         std::error_code errorcode;

         std::filesystem::create_directories(std::filesystem::path(L"\\\\?\\" + m_wstrDeepest), errorcode);

      }


      ~long_path_folder()
      {

         for (auto wstr = m_wstrDeepest; wstr.size() >= m_wstrTop.size(); wstr = wstr.substr(0, wstr.find_last_of(L'\\')))
         {

            WIN32_FIND_DATAW finddata{};

            auto hfind = ::FindFirstFileW((L"\\\\?\\" + wstr + L"\\*").c_str(), &finddata);

            for (bool bMore = hfind != INVALID_HANDLE_VALUE; bMore; bMore = ::FindNextFileW(hfind, &finddata))
            {

               if (!(finddata.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
               {

                  ::DeleteFileW((L"\\\\?\\" + wstr + L"\\" + finddata.cFileName).c_str());

               }

            }

            if (hfind != INVALID_HANDLE_VALUE)
            {

               ::FindClose(hfind);

            }

            ::RemoveDirectoryW((L"\\\\?\\" + wstr).c_str());

         }

      }


      bool exists() const { return ::GetFileAttributesW((L"\\\\?\\" + m_wstrDeepest).c_str()) != INVALID_FILE_ATTRIBUTES; }


   };


} // namespace apex_windows_test
