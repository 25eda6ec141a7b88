#pragma once


#include "veru/collection/pair_map.h"
#include "veru/file/listing_enumerator.h"
#include "veru/payload/payload.h"
#include "veru/platform/context.h"
#include "veru/thread/thread.h"


class request;
namespace platform { class http; }
namespace file { class file; }
namespace fs { class raw_folder_protocol; }
class component;


namespace apex
{


   // The apex layer's execution context: a message-pumping thread with the platform context's
   // files and folders, the folder-listing interface, configuration files and an HTTP service.
   // Every apex application is one.
   class context :
      virtual public ::thread,
      virtual public ::platform::context,
      virtual public ::file::enumerator
   {
   public:


      // Where installers are asked for; empty unless set.
      ::string m_strInstallerServer;
      // Made by create_http, ended by destroy_services.
      ::pointer < ::platform::http > m_phttp;
      // The file values of the requests that reached the context: the first as it came, then
      // one element per request.
      ::payload m_payloadFile;


      context();
      ~context() override;


      // Kept as the current request, its file value taken or appended, its properties merged,
      // then on_request.
      virtual void request(::request * prequest);

      virtual ::string installer_server();
      bool is_apex_context() override;
      ::string echo_text(const ::scoped_string & scopedstr) override;

      // Links followed (0x80) unless the path asks not to (0x40), then the platform's pipeline.
      virtual ::file::path defer_process_marked_path(const ::file::path & path);
      // The file, or empty (the failure traced) when the file context cannot open it.
      virtual ::pointer < ::file::file > open_file_quietly(const ::payload & payloadFile, unsigned int eopen);

      // One value per file in the configuration folder. The name is one file name, never a path:
      // anything else throws error_bad_argument.
      virtual ::file::path config_path(const ::scoped_string & scopedstrName);
      // The text after the UTF-8 byte-order mark.
      virtual void set_config(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrText);
      // The text without its byte-order mark; the default when the file is missing.
      virtual ::string get_config(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrDefault);
      // The same at a path already checked by the caller.
      void write_config_file(const ::file::path & path, const ::scoped_string & scopedstrText);
      ::string read_config_file(const ::file::path & path, const ::scoped_string & scopedstrDefault);

      // Open the file for reading or writing and let it go at once.
      virtual void touch_reader(::particle * pparticle, const ::file::path & path);
      virtual void touch_writer(const ::file::path & path);

      // The HTTP service through the factory, initialized with the context: status -2 with
      // "No factory for type : 'platform::http'" without an entry.
      virtual void create_http();
      // The HTTP service ended (its failure dropped) and released, then the platform's services.
      virtual void destroy_services();

      // The directory context lists.
      bool enumerate(::file::listing & listing) override;

      // Virtual folders. The prefix, ignoring ASCII case, is taken off the front; a path that is
      // itself the front of the prefix, at most three characters short of it ("music", "music:"),
      // is taken whole and leaves an empty path.
      // The text after the last "/" or backslash, up to its first ".".
      static ::string file_title(const ::scoped_string & scopedstrPath);
      static bool begins_eat_protocol(::string & strPath, const ::scoped_string & scopedstrPrefix);
      // "music:/…" and the other well-known schemes become the folder joined with the rest;
      // false, the path unchanged, for any other text.
      virtual bool defer_resolve_virtual_folder(::file::path & path);
      // A path in a well-known folder becomes its scheme ("image://…"); others come back as they are.
      virtual ::file::path virtual_folder_path(const ::file::path & path);
      // "Music", "Download", …, "File System" for "/", else the file title.
      virtual ::string folder_title(const ::file::path & path);
      // The OneDrive folder and whether the node has one; neither at this layer.
      virtual bool is_onedrive_available();
      virtual ::file::path onedrive_folder();

      // The build text of each release configuration; "" while asked but not answered.
      ::pair_map < ::string, ::string > m_mapBuild;
      // The build that the installer service names current for the configuration (the
      // system's release configuration when empty) and the id; "" without a valid answer.
      virtual ::string get_latest_build(const ::scoped_string & scopedstrConfiguration, const ::scoped_string & scopedstrId);
      virtual void clear_build_cache();
      // The pause before the next attempt of the build query.
      virtual void wait_build_query_retry(const ::veru::time & time);

      // The raw folder protocols by name, loaded once while the application allows them.
      ::pair_map < ::string, ::pointer < ::fs::raw_folder_protocol > > m_mapRawFolderProtocol;
      bool m_bRawFolderProtocolsPending = true;
      virtual void defer_load_raw_folder_protocols();
      // "<name>:/rest" and "<name>-app:/rest" (below "application/<app id>") by the newest
      // available protocol of that name.
      virtual bool resolve_raw_folder_protocol(::file::path & path);
      virtual bool is_raw_folder_protocol(const ::scoped_string & scopedstrName);
      // The component of the protocols; the system has none for this program.
      virtual ::pointer < ::component > raw_folder_protocol_component();


   };


} // namespace apex
