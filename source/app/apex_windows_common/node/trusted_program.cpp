#include "apex_windows_common/node/node.h"

#include "veru/file/path.h"
#include "veru/synchronization/mutex.h"
#include "veru_windows_common/synchronization/mutex.h"

#include <windows.h>
#include <shlobj.h>
#include <softpub.h>
#include <wintrust.h>

#include <string>


namespace apex_windows_common
{


   namespace
   {


      std::wstring final_path_of(const std::wstring & wstrPath)
      {

         auto handle = ::CreateFileW(wstrPath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);

         if (handle == INVALID_HANDLE_VALUE)
         {

            return {};

         }

         wchar_t wsz[MAX_PATH * 4];

         auto uLength = ::GetFinalPathNameByHandleW(handle, wsz, (DWORD) (sizeof(wsz) / sizeof(wsz[0])), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);

         ::CloseHandle(handle);

         if (uLength == 0 || uLength >= sizeof(wsz) / sizeof(wsz[0]))
         {

            return {};

         }

         std::wstring wstr(wsz, uLength);

         // "\\?\C:\…" and "C:\…" name the same file.
         if (wstr.starts_with(L"\\\\?\\"))
         {

            wstr.erase(0, 4);

         }

         return wstr;

      }


      bool lies_under_known_folder(const std::wstring & wstrPath, REFKNOWNFOLDERID folderid)
      {

         wchar_t * pwszFolder = nullptr;

         if (FAILED(::SHGetKnownFolderPath(folderid, 0, nullptr, &pwszFolder)))
         {

            return false;

         }

         std::wstring wstrFolder(pwszFolder);

         ::CoTaskMemFree(pwszFolder);

         if (wstrFolder.empty() || wstrPath.length() <= wstrFolder.length())
         {

            return false;

         }

         // Only a whole folder name counts: "C:\Program Files Evil" is not below it.
         return ::CompareStringOrdinal(wstrPath.c_str(), (int) wstrFolder.length(), wstrFolder.c_str(), (int) wstrFolder.length(), TRUE) == CSTR_EQUAL
            && wstrPath[wstrFolder.length()] == L'\\';

      }


      bool signature_verified(const std::wstring & wstrPath)
      {

         WINTRUST_FILE_INFO fileinfo{};

         fileinfo.cbStruct = sizeof(fileinfo);

         fileinfo.pcwszFilePath = wstrPath.c_str();

         WINTRUST_DATA data{};

         data.cbStruct = sizeof(data);

         data.dwUIChoice = WTD_UI_NONE;

         data.fdwRevocationChecks = WTD_REVOKE_NONE;

         data.dwUnionChoice = WTD_CHOICE_FILE;

         data.pFile = &fileinfo;

         data.dwStateAction = WTD_STATEACTION_VERIFY;

         GUID guidAction = WINTRUST_ACTION_GENERIC_VERIFY_V2;

         auto lResult = ::WinVerifyTrust((HWND) INVALID_HANDLE_VALUE, &guidAction, &data);

         data.dwStateAction = WTD_STATEACTION_CLOSE;

         ::WinVerifyTrust((HWND) INVALID_HANDLE_VALUE, &guidAction, &data);

         return lResult == ERROR_SUCCESS;

      }


      ::pointer < ::mutex > open_named_mutex(::particle * pparticleOwner, const char * pszSpace, const ::scoped_string & scopedstrName)
      {

         return ::veru_windows_common::mutex::open_existing(pparticleOwner, (::string(pszSpace) + ::string(scopedstrName)).c_str());

      }


   } // namespace


   ::pointer < ::mutex > node::open_local_named_mutex(::particle * pparticleOwner, const ::scoped_string & scopedstrName)
   {

      return open_named_mutex(pparticleOwner, "Local\\", scopedstrName);

   }


   ::pointer < ::mutex > node::open_global_named_mutex(::particle * pparticleOwner, const ::scoped_string & scopedstrName)
   {

      return open_named_mutex(pparticleOwner, "Global\\", scopedstrName);

   }


   bool node::is_trusted_program(const ::file::path & pathProgram)
   {

      ::string strPath(pathProgram);

      ::wstring wstrGiven(strPath.c_str(), strPath.length());

      auto wstrPath = final_path_of((const wchar_t *) wstrGiven.c_str());

      if (wstrPath.empty())
      {

         return false;

      }

      if (!lies_under_known_folder(wstrPath, FOLDERID_ProgramFiles) && !lies_under_known_folder(wstrPath, FOLDERID_ProgramFilesX86))
      {

         return false;

      }

      return signature_verified(wstrPath);

   }


} // namespace apex_windows_common
