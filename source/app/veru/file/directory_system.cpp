#include "veru/file/directory_system.h"

#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/throw_exception.h"
#include "veru/file/file_context.h"
#include "veru/file/file_operation.h"
#include "veru/file/folder_list.h"
#include "veru/file/listing.h"
#include "veru/file/path_system.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/memory.h"
#include "veru/operating_system/folder.h"
#include "veru/string_array/string_array.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include <cstdlib>


namespace
{


   bool is_directory_separator(char ch)
   {

      return ch == '/' || ch == '\\';

   }


   bool is_directory_blank(char ch)
   {

      return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

   }


   unsigned int kind_of_attributes(unsigned int uAttributes)
   {

      if (uAttributes == e_file_attribute_invalid)
      {

         return ::file::e_type_doesnt_exist;

      }

      return (uAttributes & e_file_attribute_directory) ? ::file::e_type_directory : ::file::e_type_file;

   }


   ::file::path folder_up(const ::file::path & path)
   {

      return ::file::path(file_path_folder(path), path.m_etype == ::file::e_path_none ? ::file::e_path_none : path.m_etype, 0, true, -1);

   }


   // The Windows errors for "a file has that name" and "no folder on the way".
   constexpr long long ERROR_FILE_IN_THE_WAY = 183;

   constexpr long long ERROR_NO_FOLDER_ABOVE = 3;


   [[noreturn]] void throw_not_a_folder(const ::file::path & path, long long iError, const char * pszMessage)
   {

      throw ::file::exception(::error_file, { e_error_code_windows, iError }, path, pszMessage);

   }


} // namespace


directory_system::directory_system() :
   m_pathUpload("C:\\upload")
{

   // Platform layers may register media items from any thread while others list them.
   ::new_critical_section(&m_pmutexMediaLibrary);

}


directory_system::~directory_system()
{

   ::delete_critical_section(m_pmutexMediaLibrary);

}


::file::path directory_system::program_folder()
{

   return ::operating_system::program_folder();

}


::file::path directory_system::component_package_folder()
{

   return program_folder();

}


::file::path directory_system::store_app(const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration)
{

   return store_build_folder("zv8 Store", scopedstrPlatform, scopedstrConfiguration) / "app.exe";

}


::file::path directory_system::store_app_admin(const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration)
{

   return store_build_folder("zv8 Store", scopedstrPlatform, scopedstrConfiguration) / "app_app_admin.exe";

}


::file::path directory_system::store_app_nest(const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration)
{

   return store_build_folder("zv8 Store", scopedstrPlatform, scopedstrConfiguration) / "app_app_nest.exe";

}


::file::path directory_system::store_app_app(const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration)
{

   return store_build_folder("zv8 Store", scopedstrPlatform, scopedstrConfiguration) / "app_app.exe";

}


::file::path directory_system::store_vcredist(const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration)
{

   return store_build_folder("zv8 Store", scopedstrPlatform, scopedstrConfiguration) / "vcredist.exe";

}


::file::path directory_system::install_log(const ::scoped_string & scopedstrName)
{

   return install() / ("install-" + ::string(scopedstrName) + ".log");

}


::file::path directory_system::install()
{

   if (!m_pathInstallFolder.is_empty())
   {

      return m_pathInstallFolder;

   }

   return default_install();

}


// The program folder is the executable's folder: three more levels up make four from the file.
::file::path directory_system::default_install()
{

   auto path = ::file::path(::string(program_folder()));

   for (int i = 0; i < 3; i++)
   {

      path = folder_up(path);

   }

   return path;

}


::file::path directory_system::install_parent()
{

   return ::file::path(file_path_folder(install()));

}


::file::path directory_system::strip_colons(const ::file::path & path)
{

   ::string str(path);

   str.replace("", ":");

   ::file::path pathStripped(path);

   pathStripped.::string::operator = (str);

   return pathStripped;

}


::string directory_system::app_id()
{

   return {};

}


::file::path directory_system::application_folder()
{

   return roaming_app_data() / app_id();

}


::file::path directory_system::archive()
{

   return {};

}


::file::path directory_system::tool_windows()
{

   return {};

}


::file::path directory_system::user()
{

   return roaming_app_data() / "user";

}


::file::path directory_system::config()
{

   return roaming_base() / "config";

}


::file::path directory_system::local()
{

   return roaming_base() / "local";

}


::file::path directory_system::sensitive()
{

   return home() / ".sensitive/sensitive";

}


::file::path directory_system::localconfig()
{

   return roaming_base() / "localconfig";

}


::file::path directory_system::roaming_base()
{

   return roaming_app_data() / "zv8";

}


::file::path directory_system::appdata()
{

   return roaming_base() / "appdata";

}


::file::path directory_system::roaming_app_data()
{

   return {};

}


::file::path directory_system::common_app_data()
{

   return {};

}


::file::path directory_system::dot_config()
{

   return home() / ".config";

}


::file::path directory_system::app_config_folder(const ::scoped_string & scopedstrAppId)
{

   ::string str(scopedstrAppId);

   auto iLength = str.length();

   if (iLength < 3 || is_directory_separator(str[0]) || is_directory_separator(str[iLength - 1])
      || (!str.find(::scoped_string("\\")) && !str.find(::scoped_string("/"))))
   {

      ::throw_plain_exception();

   }

   return dot_config() / str;

}


::file::path directory_system::application_config()
{

   return app_config_folder(app_id());

}


::file::path directory_system::application_home_path(const ::scoped_string & scopedstr)
{

   return application_home() / scopedstr;

}


::file::path directory_system::application_home()
{

   return home() / "application";

}


::file::path directory_system::common_base()
{

   return common_app_data() / "zv8";

}


::file::path directory_system::bookmark()
{

   return localconfig() / "bookmark";

}


::file::path directory_system::home()
{

   // The environment names the profile folder on both platforms (Windows sets it per logon);
   // the Windows node asks the known folder first.
#if defined(_WIN32)
   auto pszHome = ::std::getenv("USERPROFILE");
#else
   auto pszHome = ::std::getenv("HOME");
#endif

   return ::is_set(pszHome) ? ::file::path(pszHome) : ::file::path();

}


::file::path directory_system::icloud_container(const char * pszIdentifier)
{

   auto strIdentifier = m_ppathsystem ? m_ppathsystem->cloud_container_identifier(pszIdentifier) : ::string(pszIdentifier);

   return ::file::path("icloud://" + strIdentifier);

}


::file::path directory_system::icloud_documents(const char * pszIdentifier)
{

   return icloud_container(pszIdentifier) / "Documents";

}


bool directory_system::is_in_icloud_container(const ::file::path & path, const char * pszIdentifier)
{

   ::string strContainer(icloud_container(pszIdentifier));

   ::string strFolder(path.folder());

   if (strFolder.is_empty())
   {

      return false;

   }

   if (strFolder.length() == strContainer.length() && ::string_order_ci(strFolder.c_str(), strContainer.c_str(), strFolder.length()) == 0)
   {

      return true;

   }

   auto strPrefix = strContainer + "/";

   return ::strncmp(strFolder.c_str(), strPrefix.c_str(), (size_t) strPrefix.length()) == 0;

}


bool directory_system::has_icloud()
{

   return false;

}


::file::path directory_system::find_in_folder_list(const ::scoped_string & scopedstrList, const ::scoped_string & scopedstrName)
{

   for (auto & strFolder : folder_list_entries(scopedstrList))
   {

      auto pathCandidate = ::file::path(strFolder) / scopedstrName;

      if (::is_existing_file(pathCandidate))
      {

         return pathCandidate;

      }

   }

   return {};

}


::file::path directory_system::program_files_x86()
{

   return {};

}


::file::path directory_system::program_files()
{

   return {};

}


::file::path directory_system::store_build_folder(const ::scoped_string & scopedstrStore, const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration)
{

   return store_folder(scopedstrStore, scopedstrPlatform, scopedstrConfiguration) / "time" / platform_folder_name(scopedstrPlatform) / scopedstrConfiguration;

}


::file::path directory_system::application_time()
{

   return application_folder() / "time";

}


::file::path directory_system::temp()
{

   return application_time();

}


::string directory_system::roaming_base_text()
{

   return {};

}


::file::path directory_system::memory_map_folder()
{

   return {};

}


::string directory_system::system_short_name()
{

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   auto memory = pfilecontext->read_whole_file(localconfig() / "system_short_name.txt");

   auto psz = (const char *) memory.data();

   auto pszEnd = psz + memory.size();

   if (pszEnd - psz >= 3 && ::memcmp(psz, "\xEF\xBB\xBF", 3) == 0)
   {

      psz += 3;

   }

   while (psz < pszEnd && is_directory_blank(*psz))
   {

      psz++;

   }

   while (pszEnd > psz && is_directory_blank(pszEnd[-1]))
   {

      pszEnd--;

   }

   return ::string(psz, (long long) (pszEnd - psz));

}


::file::path directory_system::store_folder(const ::scoped_string & scopedstrStore, const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration)
{

   bool b32 = ::string::equals_ci_c_string(scopedstrPlatform, "win32") || ::string::equals_ci_c_string(scopedstrPlatform, "x86");

   auto pathBase = b32 ? program_files_x86() : program_files();

   ::string strStore(scopedstrStore);

   auto pszSlash = strStore.find(::scoped_string("/"));

   if (!pszSlash)
   {

      return pathBase / strStore;

   }

   return pathBase / ::string(strStore.c_str(), (long long) (pszSlash - strStore.c_str())) / ::string(pszSlash + 1);

}


::file::path directory_system::matter_folder()
{

   return roaming_base() / "_matter";

}


void directory_system::set_install(const ::scoped_string & scopedstr)
{

   m_pathInstallFolder = scopedstr;

}


::file::path directory_system::machine_event_file()
{

   return application_folder() / "machine/happening/machine_event.bin";

}


::file::path directory_system::local_app_data()
{

   return {};

}


unsigned int directory_system::kind(const ::file::path & path)
{

   if (path.is_empty())
   {

      return ::file::e_type_directory;

   }

   return real_path_kind(path);

}


unsigned int directory_system::real_path_kind(const ::file::path & path)
{

   auto pathReal = m_ppathsystem ? m_ppathsystem->safe_real_path(path) : path;

   return kind_of_attributes(::file_attributes(pathReal));

}


unsigned int directory_system::attribute_kind(const ::file::path & path)
{

   return kind_of_attributes(::file_attributes(path));

}


void directory_system::create(const ::file::path & path)
{

   if (::is_existing_file(path))
   {

      throw_not_a_folder(path, ERROR_FILE_IN_THE_WAY, "A file stands where the folder is to be made");

   }

   if (kind(path) & ::file::e_flag_folder)
   {

      return;

   }

   ::file::path_array patha;

   path.ascendants_path(patha);

   auto iExisting = patha.get_upper_bound();

   while (iExisting >= 0 && !(kind(::file::path(::string(patha[iExisting]))) & ::file::e_flag_folder))
   {

      iExisting--;

   }

   if (iExisting < 0)
   {

      throw_not_a_folder(path, ERROR_NO_FOLDER_ABOVE, "No folder above the folder to be made exists");

   }

   for (auto i = iExisting + 1; i < patha.get_count(); i++)
   {

      create_step(::file::path(::string(patha[i])));

   }

}


// A file in the way holds someone's data: it is reported, never erased.
void directory_system::create_step(const ::file::path & path)
{

   if (::is_existing_file(path))
   {

      throw_not_a_folder(path, ERROR_FILE_IN_THE_WAY, "A file stands where the folder is to be made");

   }

   create_bare(path);

}


void directory_system::create_bare(const ::file::path & path)
{

   ::create_single_folder(path);

}


void directory_system::erase_bare(const ::file::path & path)
{

   ::remove_folder(path);

}


void directory_system::erase_recursively(const ::file::path & path)
{

   auto patha = ::operating_system::folder_entries(path);

   std::vector < bool > baLink;

   for (auto & pathEntry : patha)
   {

      baLink.push_back(::is_link_entry(pathEntry));

   }

   for (::collection::index i = 0; i < patha.get_count(); i++)
   {

      if ((patha[i].m_eflag & ::file::e_flag_folder) && !baLink[(size_t) i])
      {

         erase_recursively(patha[i]);

      }

   }

   for (::collection::index i = 0; i < patha.get_count(); i++)
   {

      if (!(patha[i].m_eflag & ::file::e_flag_folder))
      {

         ::delete_file(patha[i]);

      }
      else if (baLink[(size_t) i])
      {

         erase_bare(patha[i]);

      }

   }

   erase_bare(path);

}


::file::path directory_system::current()
{

   std::error_code errorcode;

   auto path = std::filesystem::current_path(errorcode);

   if (errorcode)
   {

      return {};

   }

   return ::file::path((const char *) path.u8string().c_str());

}


void directory_system::set_current(const ::file::path & path)
{

   throw ::interface_only();

}


void directory_system::set_current_home()
{

   set_current(home());

}


::file::path directory_system::startup_current_folder()
{

   if (m_pathStartupCurrent.is_empty())
   {

      m_pathStartupCurrent = current();

   }

   return m_pathStartupCurrent;

}


::file::path directory_system::windows()
{

   throw ::interface_only();

}


::file::path directory_system::system_drive()
{

   throw ::interface_only();

}


::file::path directory_system::fonts()
{

   throw ::interface_only();

}


::file::path directory_system::system_fonts()
{

   throw ::interface_only();

}


bool directory_system::is_folder_acceptable(const ::file::path & path)
{

   return true;

}


bool directory_system::has_files(const ::file::path & pathFolder, const ::string_array & straName, long long iMinimumSize)
{

   for (auto & strName : straName)
   {

      auto pathCandidate = pathFolder / strName;

      if (!::is_existing_file(pathCandidate))
      {

         return false;

      }

      std::error_code errorcode;

      auto iSize = (long long) std::filesystem::file_size(std::filesystem::u8path(pathCandidate.c_str()), errorcode);

      if (iMinimumSize > 0 && (errorcode || iSize < iMinimumSize))
      {

         return false;

      }

   }

   return true;

}


::file::path directory_system::default_app_data()
{

   return application_home();

}


bool directory_system::enumerate(::file::listing & listing)
{

   if (listing.m_pathCurrentFolder.is_empty())
   {

      listing.m_pathCurrentFolder = listing.m_pathFolder;

      if (!listing.set_enumerator(this))
      {

         return false;

      }

   }

   for (auto & path : ::operating_system::folder_entries(listing.m_pathCurrentFolder))
   {

      listing.add_enumerated_path(path);

   }

   return true;

}


::string directory_system::platform_folder_name(const ::scoped_string & scopedstrPlatform)
{

   ::string str(scopedstrPlatform);

   str.make_lower();

   if (str == ::scoped_string("x86") || str == ::scoped_string("win32"))
   {

      return "Win32";

   }

   if (str == ::scoped_string("x64") || str == ::scoped_string("amd64"))
   {

      return "x64";

   }

   return str;

}
