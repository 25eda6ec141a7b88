#include "veru/file/directory_context.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/throw_exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/file_operation.h"
#include "veru/file/file_system.h"
#include "veru/file/folder.h"
#include "veru/file/link.h"
#include "veru/file/listing.h"
#include "veru/file/path_system.h"
#include "veru/file/thread_archive.h"
#include "veru/factory/construct.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/http.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"
#include "veru/platform/application.h"
#include "veru/string/text_functions.h"

#include <cstring>


namespace
{


   bool text_ends_ci(const ::string & str, const char * pszSuffix)
   {

      return ::case_insensitive_ends(str, pszSuffix);

   }


   bool text_contains(const ::string & str, const char * psz)
   {

      return ::strstr(str.c_str(), psz) != nullptr;

   }


   bool is_blank_text(::string str)
   {

      str.trim();

      return str.is_empty();

   }


   ::file::path with_prefix_removed(const ::file::path & path, long long iPrefixLength)
   {

      return ::file::path(::string(path.c_str() + iPrefixLength));

   }


} // namespace


directory_context::directory_context()
{

}


directory_context::~directory_context()
{

}


::directory_system * directory_context::directory_system()
{

   if (!m_pdirectorysystem && m_pcontext)
   {

      m_pdirectorysystem = m_pcontext->get_directory_system();

   }

   return m_pdirectorysystem;

}


::file_context * directory_context::file_context()
{

   if (!m_pfilecontext && m_pcontext)
   {

      m_pfilecontext = m_pcontext->get_file_context();

   }

   return m_pfilecontext;

}


void directory_context::noop_hook_1() {}
void directory_context::noop_hook_2() {}
void directory_context::noop_hook_3() {}
void directory_context::noop_hook_4() {}


// A name from a server reply steers a local path only when it is relative and stays inside.
bool directory_context::is_safe_reply_name(const ::scoped_string & scopedstrName)
{

   ::string str(scopedstrName);

   if (str.is_empty() || str[0] == '/' || str[0] == '\\' || text_contains(str, ":"))
   {

      return false;

   }

   return !has_parent_step(str);

}


bool directory_context::has_parent_step(const ::scoped_string & scopedstrName)
{

   ::string str(scopedstrName);

   ::string_array straPart;

   str.replace("/", "\\");

   straPart.explode(str, "/");

   for (auto & strPart : straPart)
   {

      if (strPart == ::scoped_string(".."))
      {

         return true;

      }

   }

   return false;

}


bool directory_context::list(::file::listing & listing)
{

   auto pdirectorysystem = directory_system();

   if (pdirectorysystem && (pdirectorysystem->node_folder_query(listing) || pdirectorysystem->enumerate_media_library(listing)))
   {

      listing.m_pathCurrentFolder = defer_process_path(listing.m_pathFolder);

      return true;

   }

   // A matter folder is listed by the lookup itself, so it is not resolved as a file would be.
   if (listing.m_pathCurrentFolder.is_empty() && !listing.m_pathFolder.is_empty())
   {

      listing.m_pathCurrentFolder = ::string::begins_ci(listing.m_pathFolder, ::string("matter://")) ? listing.m_pathFolder : defer_process_path(listing.m_pathFolder);

   }

   ::string strFolder(listing.m_pathCurrentFolder);

   if (::string::begins_ci(strFolder, ::string("matter://")))
   {

      listing.m_pathCurrentFolder = with_prefix_removed(listing.m_pathCurrentFolder, 9);

      return list_matter(listing.m_pathCurrentFolder, listing);

   }

   if (::string::begins_ci(strFolder, ::string("zipresource://")))
   {

      return list_resource_archive(listing);

   }

   if (listing.m_bNoRemote)
   {

      return false;

   }

   if (::string::begins_ci(strFolder, ::string("http://")) || ::string::begins_ci(strFolder, ::string("https://")))
   {

      return list_remote(listing);

   }

   if (::thread_archive_flag() && (text_ends_ci(strFolder, ".zip") || text_contains(strFolder, "zip:")))
   {

      return list_archive(listing);

   }

   return false;

}


bool directory_context::list_resource_archive(::file::listing & listing)
{

   listing.m_pathCurrentFolder = with_prefix_removed(listing.m_pathCurrentFolder, 14);

   auto pfilecontext = file_context();

   auto pfolder = pfilecontext ? pfilecontext->resource_folder() : nullptr;

   if (!pfolder || !pfolder->enumerate(listing))
   {

      return false;

   }

   for (auto & path : listing)
   {

      auto eflag = path.m_eflag;

      path = ::file::path("zipresource://" + ::string(path));

      path.m_eflag = eflag;

   }

   return true;

}


// Every non-empty line of the reply is a name in the folder; names that would leave it are dropped.
bool directory_context::list_remote(::file::listing & listing)
{

   ::string strReply;

   ::property_set set;

   http_get(strReply, listing.m_pathCurrentFolder, set);

   ::string_array straLine;

   straLine.explode(strReply, "\n");

   for (auto strLine : straLine)
   {

      strLine.trim();

      if (strLine.is_empty())
      {

         continue;

      }

      if (!is_safe_reply_name(strLine))
      {

         trace_information_format("directory_context::list : refused the name \"%s\"", strLine.c_str());

         continue;

      }

      listing.add(::file::path(strLine));

   }

   return true;

}


// The archive's own answer is the answer.
bool directory_context::list_archive(::file::listing & listing)
{

   ::pointer < ::folder > pfolder;

   ::factory::__øconstruct(this, factory_map(), pfolder);

   ::thread_archive_cleared cleared;

   return pfolder->enumerate(listing);

}


unsigned int directory_context::payload_type(const ::payload & payload)
{

   if (payload.get_type() == ::e_payload_object && dynamic_cast < ::file::file * >(payload.as_particle()))
   {

      return ::file::e_type_file;

   }

   auto path = payload.as_file_path();

   if (is_blank_text(path))
   {

      return ::file::e_type_doesnt_exist;

   }

   ::file::path pathMapped;

   auto pdirectorysystem = directory_system();

   if (::string::begins_ci(path, ::string("appmatter://")) && pdirectorysystem)
   {

      pathMapped = pdirectorysystem->m_pathAppMatter / ::string(path.c_str() + 12);

   }
   else
   {

      pathMapped = defer_process_path(path);

   }

   if (!(path.m_eoption & ::file::e_option_nocache))
   {

      if (auto utype = link_or_archive_path_type(pathMapped))
      {

         return utype;

      }

   }

   return path_type(pathMapped);

}


unsigned int directory_context::path_type(const ::file::path & path)
{

   if (auto utype = scheme_path_type(path))
   {

      return utype;

   }

   auto pdirectorysystem = directory_system();

   return pdirectorysystem ? pdirectorysystem->kind(path) : ::file::e_type_doesnt_exist;

}


unsigned int directory_context::scheme_path_type(const ::file::path & path)
{

   ::string str(path);

   if (str.is_empty() || text_ends_ci(str, "://") || text_ends_ci(str, ":/") || text_ends_ci(str, ":"))
   {

      return ::file::e_type_directory;

   }

   if (::string::begins_ci(str, ::string("http://")) || ::string::begins_ci(str, ::string("https://")))
   {

      return http_exists(path, (path.m_eoption & ::file::e_option_nocache) != 0) ? 9 : 0;

   }

   if (::thread_archive_flag())
   {

      if (text_ends_ci(str, ".zip"))
      {

         auto pdirectorysystem = directory_system();

         return pdirectorysystem && pdirectorysystem->kind(path) == ::file::e_type_file ? ::file::e_type_directory : 0;

      }

      if (text_contains(str, "zip:"))
      {

         return ::file::e_type_file;

      }

   }

   return 0;

}


unsigned int directory_context::link_or_archive_path_type(const ::file::path & path)
{

   ::string str(path);

   if (text_ends_ci(str, ".lnk"))
   {

      auto ppathsystem = m_ppathsystem ? m_ppathsystem : (directory_system() ? directory_system()->m_ppathsystem : nullptr);

      if (!ppathsystem)
      {

         return 0;

      }

      auto plink = ppathsystem->resolve_link(path, 15);

      if (!plink || plink->m_pathTarget.is_empty())
      {

         return 0;

      }

      return link_or_archive_path_type(plink->m_pathTarget);

   }

   if (::thread_archive_flag())
   {

      if (text_ends_ci(str, ".zip"))
      {

         return ::file::e_type_directory;

      }

      if (text_contains(str, "zip:"))
      {

         return scheme_path_type(path);

      }

   }

   return 0;

}


bool directory_context::is_folder(const ::file::path & path)
{

   if (!::thread_archive_flag())
   {

      return false;

   }

   ::string str(path);

   if (text_ends_ci(str, ".zip"))
   {

      return true;

   }

   if (!text_contains(str, "zip:"))
   {

      return false;

   }

   ::pointer < ::folder > pfolder;

   try
   {

      ::factory::__øconstruct(this, factory_map(), pfolder);

   }
   catch (...)
   {

      return false;

   }

   ::thread_archive_cleared cleared;

   return pfolder->locate_folder(str);

}


bool directory_context::path_begins_with(const ::file::path &, const ::file::path &)
{

   throw ::interface_only();

}


bool directory_context::time_root_begins_with(const ::file::path &)
{

   throw ::interface_only();

}


::file::listing & directory_context::list_drives(::file::listing &)
{

   throw ::interface_only();

}


void directory_context::create(const ::file::path & path)
{

   directory_system()->create(defer_process_path(path));

}


// Each entry's own kind decides, never its target's: a linked folder is removed as a link.
void directory_context::erase(const ::file::path & path, bool bRecursive)
{

   auto pdirectorysystem = directory_system();

   if (bRecursive)
   {

      ::file::listing listing;

      listing.set_listing(path, 0, ::file::e_listing_kind_all);

      enumerate(listing);

      for (auto & pathEntry : listing)
      {

         if (::is_link_entry(pathEntry))
         {

            pdirectorysystem->erase_bare(pathEntry);

         }
         else if (pathEntry.m_eflag & ::file::e_flag_folder)
         {

            erase(pathEntry, true);

         }
         else
         {

            ::delete_file(pathEntry);

         }

      }

   }

   pdirectorysystem->erase_bare(path);

}


bool directory_context::has_subfolder(const ::file::path & path)
{

   ::file::listing listing;

   listing.set_listing(path, 0, ::file::e_listing_kind_folders);

   enumerate(listing);

   return !listing.is_empty();

}


::file::path directory_context::time_root() { throw ::interface_only(); }
::file::path directory_context::stage_folder() { throw ::interface_only(); }
::file::path directory_context::basis_folder() { throw ::interface_only(); }
::file::path directory_context::net_folder() { throw ::interface_only(); }
void directory_context::platform_placeholder() { throw ::interface_only(); }
::file::path directory_context::trash_folder(const ::file::path &) { throw ::interface_only(); }
::file::path directory_context::quick_launch_folder() { throw ::interface_only(); }
::file::path directory_context::programs_folder() { throw ::interface_only(); }
::file::path directory_context::common_programs_folder() { throw ::interface_only(); }


::file::path directory_context::install()
{

   auto pdirectorysystem = directory_system();

   return pdirectorysystem ? pdirectorysystem->m_pathInstall : ::file::path();

}


::file::path directory_context::roaming_base()
{

   auto pdirectorysystem = directory_system();

   return pdirectorysystem ? pdirectorysystem->m_pathRoamingBase : ::file::path();

}


::file::path directory_context::base_folder(const ::scoped_string & scopedstrName)
{

   auto pathBase = roaming_base();

   if (scopedstrName.is_empty())
   {

      return pathBase;

   }

   return pathBase / ::string(scopedstrName);

}


void directory_context::set_profile_folder(const ::file::path & path)
{

   m_pathProfile = path;

}


::file::path directory_context::home()
{

   auto pdirectorysystem = directory_system();

   return pdirectorysystem ? pdirectorysystem->m_pathHome : ::file::path();

}


::file::path directory_context::module()
{

   auto pdirectorysystem = directory_system();

   return pdirectorysystem ? pdirectorysystem->program_folder() : ::file::path();

}


::file::path directory_context::time_folder()
{

   return time_root() / "time";

}


::file::path directory_context::cache_folder()
{

   return directory_system()->application_home() / "cache";

}


::file::path directory_context::application_folder(const ::scoped_string & scopedstrAppId)
{

   ::string strAppId(scopedstrAppId);

   if (strAppId.is_empty())
   {

      strAppId = m_strAppId;

   }

   return directory_system()->roaming_app_data() / strAppId;

}


::file::path directory_context::library_folder()
{

   return ::file::path("/::payload/lib", ::file::e_path_file, ::file::e_flag_folder, false, -1);

}


::file::path directory_context::install_library_path()
{

   return library_path(install());

}


// "D:/x/y" joins as "D_/x/y": the text after the first ":" stays as it is.
::file::path directory_context::library_path(const ::scoped_string & scopedstr)
{

   ::string str(scopedstr);

   auto pszColon = ::strchr(str.c_str(), ':');

   if (pszColon)
   {

      str = ::string(str.c_str(), (long long) (pszColon - str.c_str())) + "_" + ::string(pszColon + 1);

   }

   // Joined as text: the fixed folder "/::payload/lib" is no path the normalisation keeps.
   return ::file::path(::string(library_folder()) + "/" + str, ::file::e_path_file, 0, false, -1);

}


::file::path directory_context::stored_path()
{

   return m_pathStored;

}


::file::path directory_context::find_in_folder_list(const ::scoped_string & scopedstrList, const ::scoped_string & scopedstrName)
{

   return directory_system()->find_in_folder_list(scopedstrList, scopedstrName);

}


::file::path directory_context::bookmark()
{

   return directory_system()->bookmark();

}


::file::path directory_context::desktop_folder() { return home() / "Desktop"; }
::file::path directory_context::document_folder() { return home() / "Document"; }
::file::path directory_context::download_folder() { return home() / "Downloads"; }
::file::path directory_context::music_folder() { return home() / "Music"; }
::file::path directory_context::video_folder() { return home() / "Video"; }
::file::path directory_context::image_folder() { return home() / "Image"; }


// No node of this system has a cloud-storage folder.
::file::path directory_context::cloud_folder()
{

   ::throw_plain_exception();

}


::file::path directory_context::application_data_folder()
{

   return directory_system()->roaming_app_data() / m_strAppDataName;

}


::file::path directory_context::settings_folder()
{

   auto pdirectorysystem = directory_system();

   return pdirectorysystem ? pdirectorysystem->localconfig() : ::file::path();

}


bool directory_context::enumerate(::file::listing & listing)
{

   auto pathCurrentFolder = listing.m_pathCurrentFolder;

   if (list(listing))
   {

      return true;

   }

   // The directory service starts the listing itself, from the folder as it was asked.
   listing.m_pathCurrentFolder = pathCurrentFolder;

   auto pdirectorysystem = directory_system();

   return pdirectorysystem && pdirectorysystem->enumerate(listing);

}


::file::path directory_context::defer_process_path(const ::file::path & path)
{

   if (path.m_eoption & ::file::e_option_resolved)
   {

      return path;

   }

   ::file::path pathResolved = path;

   if (::string::begins_ci(path, ::string("matter:/")))
   {

      pathResolved = matter_path(path);

   }
   else if (::string::begins_ci(path, ::string("appmatter:/")))
   {

      pathResolved = matter_path_without_main(path);

   }

   if (!pathResolved.is_empty())
   {

      pathResolved.m_eoption |= ::file::e_option_resolved;

   }

   return pathResolved;

}


bool directory_context::http_get(::string & strReply, const ::file::path & path, ::property_set & set)
{

   strReply.clear();

   auto pfilecontext = file_context();

   if (!pfilecontext)
   {

      return false;

   }

   ::string strBody;

   try
   {

      pfilecontext->http_service()->get_with_properties(strBody, ::url::parsed_url(::string(path)), set, ::veru::time(300, 0));

   }
   catch (const ::exception & exception)
   {

      trace_information_format("directory_context::http_get \"%s\" failed: %s", path.c_str(), exception.m_strMessage.c_str());

      return false;

   }

   auto pproperty = set.find_property("http_status_code");

   auto iStatus = pproperty ? pproperty->as_int64() : 0;

   if (iStatus < 200 || iStatus >= 300)
   {

      return false;

   }

   strReply = strBody;

   return true;

}


bool directory_context::http_exists(const ::file::path & path, bool bNoCache)
{

   auto pfilecontext = file_context();

   if (!pfilecontext)
   {

      return false;

   }

   ::property_set set;

   if (bNoCache)
   {

      set.set_property("nocache", ::payload(true));

   }

   return (pfilecontext->http_service()->query_status(::url::parsed_url(::string(path)), set) & 1) != 0;

}
