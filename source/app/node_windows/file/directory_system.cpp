#include "node_windows/file/directory_system.h"

#include "node_windows/file/file_find.h"
#include "node_windows/file/known_folder.h"
#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/file/listing.h"
#include "veru_windows_common/file/find_file.h"

#include <shlobj.h>

#include <cwchar>


namespace
{


   constexpr int FOLDER_TEXT_UNITS = 2080;


   ::string environment_text(const wchar_t * pwszName)
   {

      wchar_t wsz[FOLDER_TEXT_UNITS] = {};

      auto dwLength = ::GetEnvironmentVariableW(pwszName, wsz, FOLDER_TEXT_UNITS);

      if (dwLength == 0 || dwLength >= FOLDER_TEXT_UNITS)
      {

         return {};

      }

      return ::string(wsz);

   }


   ::file::path program_files_of(const wchar_t * pwszVariable)
   {

      wchar_t wsz[FOLDER_TEXT_UNITS] = {};

      auto dwLength = ::GetEnvironmentVariableW(pwszVariable, wsz, FOLDER_TEXT_UNITS);

      if (dwLength == 0 || dwLength >= FOLDER_TEXT_UNITS)
      {

         wsz[0] = 0;

         ::SHGetSpecialFolderPathW(nullptr, wsz, CSIDL_PROGRAM_FILES, FALSE);

      }

      auto iLength = ::wcslen(wsz);

      while (iLength > 0 && (wsz[iLength - 1] == L'\\' || wsz[iLength - 1] == L'/'))
      {

         wsz[--iLength] = 0;

      }

      return ::file::path(::string(wsz));

   }


} // namespace


namespace veru_windows
{


   directory_system::directory_system()
   {

   }


   directory_system::~directory_system()
   {

   }


   void directory_system::initialize(::particle * pparticleOwner)
   {

      ::directory_system::initialize(pparticleOwner);

      initialize_folders();

      create(m_pathTime);

      kind(m_pathTime);

      create(m_pathTime / "time");

   }


   // A failed machine-wide query leaves the folder empty instead of a relative "zv8".
   void directory_system::initialize_folders()
   {

      m_pathInstall = install();

      if (special_folder_path(m_pathCommonAppData, CSIDL_COMMON_APPDATA, false))
      {

         m_pathCommonAppData /= "zv8";

      }

      m_pathHome = home();

      m_pathRoamingBase = roaming_base();

      m_pathRoamingAppData = roaming_app_data();

      special_folder_path(m_pathPrograms, CSIDL_PROGRAMS, false);

      special_folder_path(m_pathCommonPrograms, CSIDL_COMMON_PROGRAMS, false);

      if (m_pathTime.is_empty())
      {

         m_pathTime = application_time();

      }

      if (m_pathNet.is_empty())
      {

         m_pathNet = install() / "net";

      }

   }


   ::file::path directory_system::module()
   {

      wchar_t wsz[FOLDER_TEXT_UNITS] = {};

      if (::GetModuleFileNameW(nullptr, wsz, FOLDER_TEXT_UNITS) == 0)
      {

         return {};

      }

      return ::file::path(::string(wsz)).folder();

   }


   ::file::path directory_system::strip_colons(const ::file::path & path)
   {

      auto pathStripped = ::directory_system::strip_colons(path);

      auto iLength = pathStripped.length();

      if (iLength >= 4 && ::string_order_ci(pathStripped.c_str() + iLength - 4, ".exe", 4) == 0)
      {

         pathStripped.::string::operator = (::string(pathStripped.c_str(), iLength - 4));

      }

      return pathStripped;

   }


   ::file::path directory_system::archive()
   {

      auto str = environment_text(L"__archive");

      if (str.is_empty())
      {

         return "C:\\archive";

      }

      return ::file::path(str);

   }


   ::file::path directory_system::tool_windows()
   {

      return archive() / "tool-windows";

   }


   ::file::path directory_system::roaming_app_data()
   {

      return known_folder_path(FOLDERID_RoamingAppData);

   }


   ::file::path directory_system::common_app_data()
   {

      return known_folder_path(FOLDERID_ProgramData);

   }


   ::file::path directory_system::dot_config()
   {

      return roaming_app_data();

   }


   ::file::path directory_system::profile_folder()
   {

      return known_folder_path(FOLDERID_Profile);

   }


   ::file::path directory_system::home()
   {

      try
      {

         return profile_folder();

      }
      catch (const ::exception &)
      {

         return ::file::path(environment_text(L"USERPROFILE"));

      }

   }


   ::file::path directory_system::program_files_x86()
   {

      return program_files_of(L"PROGRAMFILES(X86)");

   }


   ::file::path directory_system::program_files()
   {

      return program_files_of(L"PROGRAMW6432");

   }


   ::file::path directory_system::temp()
   {

      wchar_t wsz[FOLDER_TEXT_UNITS] = {};

      if (::GetTempPathW(FOLDER_TEXT_UNITS, wsz) == 0)
      {

         ::throw_windows_last_error({});

      }

      return ::file::path(::string(wsz));

   }


   ::string directory_system::roaming_base_text()
   {

      // The system's form: backslashes, as the shell gave the folder.
      ::string str(roaming_app_data());

      str.replace("\\", "/");

      if (!str.is_empty() && str[str.length() - 1] != '\\')
      {

         str += '\\';

      }

      return str + "zv8";

   }


   ::file::path directory_system::memory_map_folder()
   {

      return roaming_app_data() / "zv8/memory_map";

   }


   ::file::path directory_system::local_app_data()
   {

      ::file::path path;

      special_folder_path(path, CSIDL_LOCAL_APPDATA, true);

      return path;

   }


   ::file::path directory_system::windows()
   {

      return known_folder_path(FOLDERID_Windows);

   }


   ::file::path directory_system::system_drive()
   {

      return windows().folder();

   }


   ::file::path directory_system::fonts()
   {

      return windows() / "Fonts";

   }


   ::file::path directory_system::system_fonts()
   {

      return fonts();

   }


   bool directory_system::enumerate(::file::listing & listing)
   {

      if (listing.m_pathCurrentFolder.is_empty())
      {

         listing.m_pathCurrentFolder = listing.m_pathFolder;

      }

      if (!(kind(listing.m_pathCurrentFolder) & ::file::e_flag_folder))
      {

         return false;

      }

      if (!listing.set_enumerator(this))
      {

         return true;

      }

      ::find_file findfile;

      if (!findfile.find_first(listing.m_pathCurrentFolder / "*"))
      {

         return true;

      }

      do
      {

         add_found_entry(listing, findfile.m_finddata);

      } while (::FindNextFileW(findfile.m_hfind, &findfile.m_finddata));

      return true;

   }


   void directory_system::add_found_entry(::file::listing & listing, const WIN32_FIND_DATAW & finddata)
   {

      if (::veru_windows::is_dot_name(finddata.cFileName) || finddata.dwFileAttributes == INVALID_FILE_ATTRIBUTES)
      {

         return;

      }

      auto path = listing.m_pathCurrentFolder / ::string(finddata.cFileName);

      path.m_eflag = ::file::e_flag_exists | ((finddata.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? ::file::e_flag_folder : ::file::e_flag_file);

      path.m_iSize = ((long long) finddata.nFileSizeHigh << 32) | finddata.nFileSizeLow;

      path.m_iRelativeStart = path.length() - path.name_range().length();

      listing.add_enumerated_path(path);

   }


} // namespace veru_windows
