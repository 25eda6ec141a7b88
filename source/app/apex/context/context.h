#pragma once


#include "veru/file/listing_enumerator.h"
#include "veru/payload/payload.h"
#include "veru/platform/context.h"
#include "veru/thread/thread.h"


class request;
namespace platform { class http; }
namespace file { class file; }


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


   };


} // namespace apex
