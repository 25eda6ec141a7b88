#pragma once


#include "veru/file/path.h"
#include "veru/object/particle.h"
#include "veru/task/time.h"


class directory_system;
class file_system;
class memory_file;
class property_set;
namespace platform { class http; }


namespace platform
{


   // "appmatter:/" paths as local files: from the cache folder, from the installed copy, or
   // fetched once from the matter service, with a ".meta_information" marker beside each
   // entry ("directory", the file's type, or "itdoesntexist"; "processing" is waited on).
   class appmatter_cache :
      virtual public ::particle
   {
   public:


      // Path options read here.
      static constexpr unsigned long long e_option_optional = 0x10;
      static constexpr unsigned long long e_option_no_cache_checks = 0x20;
      static constexpr unsigned long long e_option_cache_path_only = 0x100;


      ::file::path m_pathCache;
      // Empty: nothing is installed.
      ::file::path m_pathInstalled;
      // The service's base: https, or plain http only to the loopback address.
      ::string m_strServiceUrl;
      // Off: no request is sent.
      bool m_bMissingResourceTree = false;
      ::file_system * m_pfilesystem = nullptr;
      ::directory_system * m_pdirectorysystem = nullptr;
      ::platform::http * m_phttp = nullptr;
      ::veru::time m_timePollInterval = ::veru::time(0, 500'000'000);
      ::veru::time m_timeStepLimit = ::veru::time(60, 0);
      // Handed to the GET with the request.
      ::veru::time m_timeRequest = ::veru::time(18'000, 0);


      appmatter_cache();
      ~appmatter_cache() override;


      // The folders and the flag of the directory system, its file service and the HTTP service.
      void use_services(::directory_system * pdirectorysystem, ::file_system * pfilesystem, ::platform::http * phttp);

      // A local path for an "appmatter:/" path (other paths come back unchanged); empty when
      // the entry cannot be had or its relative path leaves the cache.
      ::file::path appmatter_cache_path(::file::path path);

      // The base URL joined with the relative path, its segments percent-encoded.
      ::string matter_service_url(const ::scoped_string & scopedstrRelative);
      ::file::path installed_folder_path(const ::scoped_string & scopedstrRelative);
      ::file::path meta_file_path(const ::file::path & pathCache);

      // The steps: each reports success or failure; exceptions are failures.
      bool wait_while_processing(const ::file::path & pathMeta);
      bool fetch_step(const ::scoped_string & scopedstrUrl, ::property_set & setOptions, ::memory_file * pfileBody);
      bool create_folder_step(const ::file::path & pathCache);
      bool write_body_step(const ::file::path & pathCache, ::memory_file * pfileBody);
      bool write_marker_step(const ::file::path & pathMeta, const ::scoped_string & scopedstrText);
      bool write_missing_marker_step(const ::file::path & pathMeta);
      ::pointer < ::memory_file > new_body_memory();

      // Line 0 of the meta file; empty when it is missing.
      ::string meta_line(const ::file::path & pathMeta);


   protected:


      // The entry of the meta line and the service; called once the cache has none.
      ::file::path fill_entry(const ::string & strRelative, const ::file::path & pathCache, const ::file::path & pathMeta);
      ::file::path fetch_entry(const ::string & strRelative, const ::file::path & pathCache, const ::file::path & pathMeta);
      unsigned int entry_kind(const ::file::path & path);


   };


   // The relative path normalised ("." and empty segments go, "\\" is a separator); false for
   // a path with "..", a ":" (a drive or a scheme) or a NUL, which could leave the folder it is
   // joined to.
   bool checked_relative_path(::string & strRelative, const ::scoped_string & scopedstr);

   // Every byte outside the unreserved set of URLs as %XX; "/" stays.
   ::string percent_encoded_path(const ::scoped_string & scopedstrPath);

   // https, or http only to 127.0.0.1, localhost or [::1].
   bool is_acceptable_service_url(const ::scoped_string & scopedstrUrl);


} // namespace platform
