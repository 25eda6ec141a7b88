#include "node_windows/file/directory_context.h"

#include "node_windows/file/directory_system.h"
#include "node_windows/file/file_find.h"
#include "node_windows/file/file_system.h"
#include "node_windows/file/known_folder.h"
#include "veru/datetime/broken_down_time.h"
#include "veru/exception/throw_exception.h"
#include "veru/file/file_operation.h"
#include "veru/file/listing.h"
#include "veru/file/thread_archive.h"
#include "veru/platform/application.h"
#include "veru/string/text_functions.h"

#include <shlobj.h>

#include <cctype>
#include <cstdio>


namespace
{


   bool is_folder_separator(char ch)
   {

      return ch == '\\' || ch == '/' || ch == ':';

   }


   bool is_slash(char ch)
   {

      return ch == '\\' || ch == '/';

   }


   // "\\?\" with either separator.
   bool is_long_path_prefix(const char * psz, const char * pEnd)
   {

      return pEnd - psz >= 4 && is_slash(psz[0]) && is_slash(psz[1]) && psz[2] == '?' && is_slash(psz[3]);

   }


   // Closes the key it holds on every way out.
   class registry_key
   {
   public:


      HKEY m_hkey = nullptr;


      registry_key(HKEY hkeyRoot, const wchar_t * pwszSubKey)
      {

         if (::RegOpenKeyW(hkeyRoot, pwszSubKey, &m_hkey) != ERROR_SUCCESS)
         {

            m_hkey = nullptr;

         }

      }


      ~registry_key()
      {

         if (m_hkey)
         {

            ::RegCloseKey(m_hkey);

         }

      }


      registry_key(const registry_key &) = delete;
      registry_key & operator = (const registry_key &) = delete;


      // Only REG_SZ and REG_EXPAND_SZ values count.
      bool get_string(::string & str, const wchar_t * pwszValue) const
      {

         if (!m_hkey)
         {

            return false;

         }

         DWORD dwType = 0;

         DWORD dwSize = 0;

         if (::RegQueryValueExW(m_hkey, pwszValue, nullptr, &dwType, nullptr, &dwSize) != ERROR_SUCCESS || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
         {

            return false;

         }

         ::wstring wstr;

         auto pwsz = wstr.get_buffer(dwSize / sizeof(wchar_t) + 1);

         if (::RegQueryValueExW(m_hkey, pwszValue, nullptr, &dwType, (LPBYTE) pwsz, &dwSize) != ERROR_SUCCESS)
         {

            return false;

         }

         pwsz[dwSize / sizeof(wchar_t)] = 0;

         wstr.set_length((long long) ::wcslen(pwsz));

         str = ::string(wstr.c_str(), wstr.length());

         return true;

      }


   };


   ::file::path shell_folder(int iCsidl)
   {

      ::file::path path;

      ::veru_windows::special_folder_path(path, iCsidl, false);

      return path;

   }


} // namespace


namespace veru_windows
{


   directory_context::directory_context()
   {

   }


   directory_context::~directory_context()
   {

   }


   void directory_context::initialize(::particle * pparticleOwner)
   {

      ::directory_context::initialize(pparticleOwner);

      m_pdirectorysystemWindows = dynamic_cast < ::veru_windows::directory_system * >(directory_system());

   }


   long long directory_context::finalize()
   {

      m_pfilesystem.release();

      m_pdirectorysystemWindows.release();

      return ::directory_context::finalize();

   }


   ::veru_windows::directory_system * directory_context::windows_directory_system()
   {

      if (!m_pdirectorysystemWindows)
      {

         m_pdirectorysystemWindows = dynamic_cast < ::veru_windows::directory_system * >(directory_system());

      }

      return m_pdirectorysystemWindows;

   }


   ::file::path directory_context::parent_folder(const ::scoped_string & scopedstr)
   {

      ::string str(scopedstr);

      auto psz = str.c_str();

      auto p = psz + str.length();

      while (p > psz && is_folder_separator(p[-1]))
      {

         p--;

      }

      // A folder text ("C:\\data\\") keeps its drive's colon; a file's parent run takes it too.
      auto bFolderText = p < psz + str.length();

      while (p > psz && !is_folder_separator(p[-1]))
      {

         p--;

      }

      if (p == psz)
      {

         return {};

      }

      while (p > psz && (bFolderText ? is_slash(p[-1]) : is_folder_separator(p[-1])))
      {

         p--;

      }

      return ::file::path(::string(psz, (long long) (p - psz)));

   }


   ::file::path directory_context::time_time_folder()
   {

      return time_folder() / "time";

   }


   ::file::path directory_context::log_folder()
   {

      return app_folder() / "log";

   }


   ::file::path directory_context::app_folder()
   {

      return application_folder({});

   }


   // A single name such as "notes.txt" is asked of the disk like any other path.
   bool directory_context::is_folder(const ::file::path & path)
   {

      ::string str(path);

      auto psz = str.c_str();

      auto pEnd = psz + str.length();

      auto bColon = false;

      while (pEnd > psz && is_folder_separator(pEnd[-1]))
      {

         bColon = bColon || pEnd[-1] == ':';

         pEnd--;

      }

      if (pEnd == psz)
      {

         return true;

      }

      // A drive in its extended-length form ("\\?\C:\") is the same root.
      auto pDrive = is_long_path_prefix(psz, pEnd) ? psz + 4 : psz;

      if (pEnd - pDrive == 1 && bColon && ::isalpha((unsigned char) *pDrive))
      {

         return true;

      }

      if (::thread_archive_flag() && ::case_insensitive_ends(str, ".zip"))
      {

         return true;

      }

      auto uAttributes = ::file_attributes(path);

      if (uAttributes == e_file_attribute_invalid)
      {

         ::throw_windows_last_error({});

      }

      return (uAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;

   }


   bool directory_context::is_inside(const ::file::path & path, const ::file::path & pathFolder)
   {

      ::string str(path);

      ::string strFolder(pathFolder);

      if (strFolder.is_empty() || !::string::begins_ci(str, strFolder))
      {

         return false;

      }

      if (str.length() == strFolder.length() || is_slash(strFolder[strFolder.length() - 1]))
      {

         return true;

      }

      return is_slash(str[strFolder.length()]);

   }


   bool directory_context::contains_time_folder(const ::file::path & pathFolder)
   {

      return is_inside(time_folder(), pathFolder);

   }


   bool directory_context::path_begins_with(const ::file::path & path, const ::file::path & pathPrefix)
   {

      return ::string::begins_ci(::string(path), ::string(pathPrefix));

   }


   bool directory_context::time_root_begins_with(const ::file::path & path)
   {

      return path_begins_with(time_root(), path);

   }


   ::file::listing & directory_context::list_drives(::file::listing & listing)
   {

      if (!(listing.m_iKindFlags & ::file::e_listing_kind_all))
      {

         listing.m_iKindFlags = ::file::e_listing_kind_all;

      }

      auto dwLength = ::GetLogicalDriveStringsW(0, nullptr);

      if (dwLength == 0)
      {

         return listing;

      }

      ::wstring wstr;

      auto pwsz = wstr.get_buffer(dwLength + 1);

      pwsz[0] = 0;

      ::GetLogicalDriveStringsW(dwLength + 1, pwsz);

      for (auto pwszDrive = pwsz; *pwszDrive; pwszDrive += ::wcslen(pwszDrive) + 1)
      {

         ::string strDrive(pwszDrive);

         ::file::path path(strDrive);

         path.m_eflag = (path.m_eflag | ::file::e_flag_folder) & ~::file::e_flag_file;

         listing.add_enumerated_path(path);

         auto p = strDrive.c_str();

         auto pEnd = p + strDrive.length();

         while (p < pEnd && is_folder_separator(*p))
         {

            p++;

         }

         while (pEnd > p && is_folder_separator(pEnd[-1]))
         {

            pEnd--;

         }

         listing.m_straExtraA.add("Drive " + ::string(p, (long long) (pEnd - p)));

      }

      return listing;

   }


   bool directory_context::has_subfolder(const ::file::path & path)
   {

      ::veru_windows::file_find filefind;

      if (!filefind.find_file(path / "*.*"))
      {

         return false;

      }

      for (bool bMore = true; bMore;)
      {

         bMore = filefind.find_next_file();

         if (filefind.file_name().is_folder() && !filefind.is_dots())
         {

            return true;

         }

      }

      return false;

   }


   ::file::path directory_context::time_root()
   {

      auto pdirectorysystem = windows_directory_system();

      return pdirectorysystem ? pdirectorysystem->m_pathTime : ::file::path();

   }


   ::file::path directory_context::stage_folder()
   {

      return install() / "stage";

   }


   ::file::path directory_context::basis_folder()
   {

      return install() / "basis";

   }


   ::file::path directory_context::net_folder()
   {

      auto pdirectorysystem = windows_directory_system();

      return pdirectorysystem ? pdirectorysystem->m_pathNet : ::file::path();

   }


   ::file::path directory_context::trash_folder(const ::file::path & path)
   {

      return trash_that_is_not_trash(path);

   }


   ::veru::time directory_context::trash_time()
   {

      return ::veru::time::now();

   }


   ::file::path directory_context::trash_that_is_not_trash(const ::file::path & path, bool)
   {

      ::string str(path);

      if (str.length() < 2 || str[1] != ':')
      {

         return {};

      }

      ::string strFolder(parent_folder(str));

      auto time = trash_time();

      auto brokendowntime = ::seconds_to_broken_down_time(time.m_iSecond, 0, 0);

      char szStamp[64];

      ::snprintf(szStamp, sizeof(szStamp), "%04d-%02d-%02d %02d-%02d-%02d\\", brokendowntime.m_iYear, brokendowntime.m_iMonth + 1,
         brokendowntime.m_iDay, brokendowntime.m_iHour, brokendowntime.m_iMinute, brokendowntime.m_iSecond);

      ::string strRest;

      if (strFolder.length() >= 3)
      {

         auto iStart = is_slash(strFolder[2]) ? 3 : 2;

         strRest = ::string(strFolder.c_str() + iStart);

      }

      return ::file::path(::string(str.c_str(), 2) + "\\trash_that_is_not_trash\\" + ::string((const char *) szStamp) + strRest);

   }


   ::file::path directory_context::common_app_data_folder()
   {

      auto pdirectorysystem = windows_directory_system();

      return pdirectorysystem ? pdirectorysystem->m_pathCommonAppData : ::file::path();

   }


   ::file::path directory_context::library_folder()
   {

      return common_app_data_folder();

   }


   ::file::path directory_context::quick_launch_folder()
   {

      auto pdirectorysystem = windows_directory_system();

      return (pdirectorysystem ? pdirectorysystem->m_pathRoamingAppData : ::file::path()) / "Microsoft\\Internet Explorer\\Quick Launch";

   }


   ::file::path directory_context::programs_folder()
   {

      auto pdirectorysystem = windows_directory_system();

      return pdirectorysystem ? pdirectorysystem->m_pathPrograms : ::file::path();

   }


   ::file::path directory_context::common_programs_folder()
   {

      auto pdirectorysystem = windows_directory_system();

      return pdirectorysystem ? pdirectorysystem->m_pathCommonPrograms : ::file::path();

   }


   ::file::path directory_context::desktop_folder() { return shell_folder(CSIDL_DESKTOP); }
   ::file::path directory_context::document_folder() { return shell_folder(CSIDL_PERSONAL); }
   ::file::path directory_context::music_folder() { return shell_folder(CSIDL_MYMUSIC); }
   ::file::path directory_context::video_folder() { return shell_folder(CSIDL_MYVIDEO); }
   ::file::path directory_context::image_folder() { return shell_folder(CSIDL_MYPICTURES); }


   ::file::path directory_context::download_folder()
   {

      return ::veru_windows::known_folder_path(FOLDERID_Downloads);

   }


   ::file::path directory_context::cloud_folder()
   {

      return onedrive_folder();

   }


   HKEY directory_context::registry_root()
   {

      return HKEY_CURRENT_USER;

   }


   ::file::path directory_context::onedrive_folder()
   {

      ::string str;

      for (auto pwszKey : { L"SOFTWARE\\Microsoft\\OneDrive", L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SkyDrive" })
      {

         registry_key key(registry_root(), pwszKey);

         if (key.get_string(str, L"UserFolder"))
         {

            return ::file::path(str);

         }

      }

      return {};

   }


   bool directory_context::enumerate(::file::listing & listing)
   {

      if (::directory_context::enumerate(listing))
      {

         return true;

      }

      auto pdirectorysystem = windows_directory_system();

      return pdirectorysystem && pdirectorysystem->enumerate(listing);

   }


} // namespace veru_windows
