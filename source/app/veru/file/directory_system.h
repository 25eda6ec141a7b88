#pragma once


#include "veru/collection/pair_map.h"
#include "veru/collection/pointer_array.h"
#include "veru/file/listing_enumerator.h"
#include "veru/file/media_library.h"
#include "veru/file/path.h"
#include "veru/object/particle.h"
#include "veru/string_array/string_array_fwd.h"


class path_system;
class file_system;
struct critical_section;


// The directory service: where the installation's, the user's and the application's folders
// are, file kinds, folder chains and trees. Folder queries compute a new path every call and
// create nothing; the platform layer supplies the folders only the system knows.
class directory_system :
   virtual public ::particle,
   public ::file::enumerator
{
public:


   ::file::path m_pathAppMatter;
   ::file::path m_pathAppMatterCache;
   ::file::path m_pathAppData;
   ::file::path m_pathDefaultAppData;
   ::string m_strAuxiliary;
   ::file::path m_pathRoamingBase;
   ::file::path m_pathHome;
   ::file::path m_pathInstall;
   // The resource lookup's modes: ask the maker's service, or look inside the resource archive.
   bool m_bRemoteMatter = false;
   bool m_bArchiveMatter = false;
   // The start-up dedication check's results: its text was found among the resources, and the
   // resource tree looks missing (then the appmatter cache may ask the maker's service).
   bool m_bDedicationFound = false;
   bool m_bMissingResourceTree = false;
   ::file::path m_pathUpload;
   ::file_system * m_pfilesystem = nullptr;
   ::path_system * m_ppathsystem = nullptr;
   ::file::path m_pathInstallFolder;
   ::pair_map < ::enum_media_library, ::pointer_array < ::media_library::item > > m_mapMediaLibrary;
   // Guards the media-library registry; made with the service, null (no lock taken) only when
   // the run-time allocation failed.
   ::critical_section * m_pmutexMediaLibrary = nullptr;
   ::file::path m_pathStartupCurrent;


   directory_system();
   ~directory_system() override;


   // After the file-system and path services: the install folder and the start-up current folder.
   void initialize(::particle * pparticleOwner) override;


   // The folder of the program's own executable, where component libraries live; empty when unknown.
   virtual ::file::path program_folder();
   // Where fetched component packages are expanded: the program folder, which the component
   // scan lists and libraries load from.
   virtual ::file::path component_package_folder();

   virtual ::file::path store_app(const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration);
   virtual ::file::path store_app_admin(const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration);
   virtual ::file::path store_app_nest(const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration);
   virtual ::file::path store_app_app(const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration);
   virtual ::file::path store_vcredist(const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration);
   virtual ::file::path install_log(const ::scoped_string & scopedstrName);
   virtual ::file::path install();
   // Four levels above the executable's file: the folder of "<install>/time/<platform>/<configuration>".
   virtual ::file::path default_install();
   virtual ::file::path install_parent();
   virtual ::file::path strip_colons(const ::file::path & path);
   virtual ::string app_id();
   virtual ::file::path application_folder();
   virtual ::file::path archive();
   virtual ::file::path tool_windows();
   virtual ::file::path user();
   virtual ::file::path config();
   virtual ::file::path local();
   virtual ::file::path sensitive();
   virtual ::file::path localconfig();
   virtual ::file::path roaming_base();
   virtual ::file::path appdata();
   virtual ::file::path roaming_app_data();
   virtual ::file::path common_app_data();
   virtual ::file::path dot_config();
   // An id of at least three bytes with a separator inside and none at either end.
   virtual ::file::path app_config_folder(const ::scoped_string & scopedstrAppId);
   virtual ::file::path application_config();
   virtual ::file::path application_home_path(const ::scoped_string & scopedstr);
   virtual ::file::path application_home();
   virtual ::file::path common_base();
   virtual ::file::path bookmark();
   virtual ::file::path home();
   virtual ::file::path icloud_container(const char * pszIdentifier);
   virtual ::file::path icloud_documents(const char * pszIdentifier);
   virtual bool is_in_icloud_container(const ::file::path & path, const char * pszIdentifier);
   virtual bool has_icloud();
   // The list's entries as folder_list_entries gives them, so a drive folder such as
   // "D:/tools" stays one entry.
   virtual ::file::path find_in_folder_list(const ::scoped_string & scopedstrList, const ::scoped_string & scopedstrName);
   virtual ::file::path program_files_x86();
   virtual ::file::path program_files();
   virtual ::file::path store_build_folder(const ::scoped_string & scopedstrStore, const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration);
   virtual ::file::path application_time();
   virtual ::file::path temp();
   virtual ::string roaming_base_text();
   virtual ::file::path memory_map_folder();
   virtual ::string system_short_name();
   virtual ::file::path store_folder(const ::scoped_string & scopedstrStore, const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration);
   virtual ::file::path matter_folder();
   virtual void set_install(const ::scoped_string & scopedstr);
   virtual ::file::path machine_event_file();
   virtual ::file::path local_app_data();

   // The file kind (::file::enum_type); e_type_directory for the empty path. Never raises.
   virtual unsigned int kind(const ::file::path & path);
   virtual unsigned int real_path_kind(const ::file::path & path);
   virtual unsigned int attribute_kind(const ::file::path & path);

   // Makes the folder and every missing one above. A file standing where a folder is
   // needed is left alone and raises file::exception with its path, as does a path with
   // no existing folder above it.
   virtual void create(const ::file::path & path);
   virtual void create_step(const ::file::path & path);
   virtual void create_bare(const ::file::path & path);
   virtual void erase_bare(const ::file::path & path);
   // Removes the folder and everything in it; a linked folder inside is removed as a
   // link, never entered, so nothing outside the tree is touched.
   virtual void erase_recursively(const ::file::path & path);

   // The system node's folder queries; no node of this system takes a listing.
   virtual bool node_folder_query(::file::listing & listing);

   // The media-library registry.
   virtual bool enumerate_media_library(::file::listing & listing);
   virtual ::media_library::item * media_item(const ::file::path & path);
   virtual bool resolve_media_path(::file::path & path);
   // "file.mp3" for an item whose content type is audio/mpeg.
   virtual bool media_file_name(::file::path & path);
   virtual void media_placeholder();
   virtual void add_media_item(::media_library::item * pitem);

   // The whole text of each file of the folder (not its sub-folders), by path text or in order.
   virtual ::pair_map < ::string, ::string > folder_contents_map(const ::file::path & pathFolder);
   virtual ::string_array folder_contents(const ::file::path & pathFolder);

   // After the system's first initialization: the install and appmatter folders, the bookmark
   // folder made, the application data folder.
   virtual void init_system();
   // The system property "app_folder"; none in this layer.
   virtual ::file::path app_folder_property();
   virtual void cloud_placeholder();
   virtual void noop_hook();

   // The process's current folder.
   virtual ::file::path current();
   virtual void set_current(const ::file::path & path);
   void set_current_home();
   // The current folder as it was at the first request: what names are resolved against.
   ::file::path startup_current_folder();

   virtual ::file::path windows();
   virtual ::file::path system_drive();
   virtual ::file::path fonts();
   virtual ::file::path system_fonts();
   virtual bool is_folder_acceptable(const ::file::path & path);
   virtual bool has_files(const ::file::path & pathFolder, const ::string_array & straName, long long iMinimumSize);
   virtual ::file::path default_app_data();

   // Lists the listing's current folder (its folder when none is current yet).
   bool enumerate(::file::listing & listing) override;


   // "Win32" for x86 and win32, "x64" for x64 and amd64, else the name in lower case.
   static ::string platform_folder_name(const ::scoped_string & scopedstrPlatform);


};
