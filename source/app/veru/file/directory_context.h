#pragma once


#include "veru/file/listing_enumerator.h"
#include "veru/file/path.h"
#include "veru/object/particle.h"
#include "veru/string_array/string_array.h"


class property_set;


class directory_system;
class file_context;
class path_system;
class payload;
namespace file { class listing; }


// The directory services of a context: folder questions and listings for every scheme
// ("http(s)://", "matter://", "appmatter://", "zipresource://", archives, shortcuts), folder
// creation and erasing, and the well-known folders. Local work goes to the directory service.
class directory_context :
   virtual public ::particle,
   public ::file::enumerator
{
public:


   ::file::path m_pathStored;
   // The session's profile folder, as it was last handed over.
   ::file::path m_pathProfile;
   // The services reached; taken from the context when not set by the owner.
   ::directory_system * m_pdirectorysystem = nullptr;
   ::file_context * m_pfilecontext = nullptr;
   ::path_system * m_ppathsystem = nullptr;
   // The context's resource lists: the application locator list, the locale-and-schema list.
   ::string_array m_straMatterLocator;
   ::string_array m_straLocaleSchema;
   // The application's resource location (repository, name) and its two texts.
   ::string m_strMatterRepository = "app";
   ::string m_strMatterName = "main";
   ::string m_strAppId;
   ::string m_strAppDataName;
   // The maker's resource service (configuration).
   ::string m_strMatterService = "https://matter.vestrel.example";


   directory_context();
   ~directory_context() override;


   virtual ::directory_system * directory_system();
   virtual ::file_context * file_context();

   virtual void noop_hook_1();
   virtual void noop_hook_2();
   virtual void noop_hook_3();
   virtual void noop_hook_4();
   // By scheme; false leaves the listing to the directory service.
   virtual bool list(::file::listing & listing);
   virtual unsigned int payload_type(const ::payload & payload);
   virtual unsigned int path_type(const ::file::path & path);
   // Roots, web addresses and archives; 0 when the scheme does not decide.
   virtual unsigned int scheme_path_type(const ::file::path & path);
   virtual unsigned int link_or_archive_path_type(const ::file::path & path);
   virtual bool is_folder(const ::file::path & path);
   virtual bool path_begins_with(const ::file::path & path, const ::file::path & pathPrefix);
   virtual bool time_root_begins_with(const ::file::path & path);
   virtual ::file::listing & list_drives(::file::listing & listing);
   virtual void create(const ::file::path & path);
   // Linked folders inside are erased as links, never entered.
   virtual void erase(const ::file::path & path, bool bRecursive);
   virtual bool has_subfolder(const ::file::path & path);
   virtual ::file::path time_root();
   virtual ::file::path stage_folder();
   virtual ::file::path basis_folder();
   virtual ::file::path net_folder();
   virtual ::file::path install();
   virtual ::file::path roaming_base();
   // The roaming base, with the name below it when one is given.
   virtual ::file::path base_folder(const ::scoped_string & scopedstrName);
   virtual void set_profile_folder(const ::file::path & path);
   virtual ::file::path home();
   virtual ::file::path module();
   virtual ::file::path time_folder();
   virtual void platform_placeholder();

   // The resource lookup (resource_lookup.cpp).
   virtual ::file::path matter_local_path(const ::file::path & path);
   virtual void matter_locator_folders(::string_array & stra, bool bIncludeMain);
   virtual ::file::path matter_locale_schema_path(const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema, const ::file::path & pathRoot, const ::scoped_string & scopedstrRepository);
   virtual ::file::path matter_path(const ::file::path & path);
   virtual ::file::path matter_from_locators(const ::file::path_array & patha);
   virtual ::file::path appmatter_path(const ::file::path & pathItem, const ::scoped_string & scopedstrRepository, const ::scoped_string & scopedstrName);
   // Under the appmatter cache root; empty for an id of no known form.
   virtual ::file::path appmatter_cache_path(const ::scoped_string & scopedstrAppId, const ::file::path & pathItem);
   virtual ::file::path matter_path_without_main(const ::file::path & path);
   virtual ::file::path matter_from_path(const ::scoped_string & scopedstr, const ::string_array & straAppFolder);
   virtual ::file::path matter_from_locator(const ::file::path_array & patha, const ::string_array & straAppFolder);
   virtual bool list_matter(const ::file::path & pathFolder, ::file::listing & listing);

   virtual ::file::path trash_folder(const ::file::path & path);
   virtual ::file::path cache_folder();
   virtual ::file::path application_folder(const ::scoped_string & scopedstrAppId);
   virtual ::file::path library_folder();
   virtual ::file::path install_library_path();
   virtual ::file::path library_path(const ::scoped_string & scopedstr);
   virtual ::file::path stored_path();
   virtual ::file::path quick_launch_folder();
   virtual ::file::path programs_folder();
   virtual ::file::path common_programs_folder();
   virtual ::file::path find_in_folder_list(const ::scoped_string & scopedstrList, const ::scoped_string & scopedstrName);
   virtual ::file::path bookmark();
   virtual ::file::path desktop_folder();
   virtual ::file::path document_folder();
   virtual ::file::path download_folder();
   virtual ::file::path music_folder();
   virtual ::file::path video_folder();
   virtual ::file::path image_folder();
   virtual ::file::path cloud_folder();
   virtual ::file::path application_data_folder();
   // This machine's settings (the directory service's local configuration folder): what
   // they name, such as another folder, holds on this machine only.
   virtual ::file::path settings_folder();

   // The scheme listing first, then the directory service's.
   bool enumerate(::file::listing & listing) override;


   // The prefix folders to try for the application folders, the locale-and-schema list and
   // the fall-backs "en", "_std" and "404".
   virtual void add_matter_locators(::string_array & straPrefix, const ::string_array & straAppFolder);
   // The context's resolution of a path for opening: "matter:/" and "appmatter:/" paths
   // through the lookup; empty when it cannot be resolved.
   virtual ::file::path defer_process_path(const ::file::path & path);


   // A name of a server's reply: relative, without ".." and without a scheme or drive.
   static bool is_safe_reply_name(const ::scoped_string & scopedstrName);
   // Whether a "/" or "\\" separated name holds a ".." step.
   static bool has_parent_step(const ::scoped_string & scopedstrName);


protected:


   bool list_resource_archive(::file::listing & listing);
   bool list_remote(::file::listing & listing);
   bool list_archive(::file::listing & listing);
   // The found text as the service names it ("appmatter://a/b/" for a folder); empty when not found.
   ::string remote_matter(const ::file::path_array & patha, const ::string_array & straPrefix, bool & bFolder);
   void write_matter_cache(const ::file::path & pathCache, const ::string & strFound, bool bFolder);
   void list_remote_matter(const ::file::path & pathResolved, ::file::listing & listing);

   // The body of a 2xx answer through the file context's HTTP service (300 s limit, the set
   // goes with the request); any other answer or a failed request gives false and no text.
   virtual bool http_get(::string & strReply, const ::file::path & path, ::property_set & set);
   // The HTTP service's existence query.
   virtual bool http_exists(const ::file::path & path, bool bNoCache);


};
