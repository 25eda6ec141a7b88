#include "apex/context/context.h"

#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/file_name.h"
#include "veru/handler/request.h"
#include "veru/payload/payload_array.h"
#include "veru/platform/http.h"
#include "veru/property/property_set.h"
#include "veru/stream/binary_stream.h"


namespace apex
{


   namespace
   {


      // Bits of a path's flag word that ask for, and refuse, following links.
      constexpr unsigned int PATH_KEEP_LINKS = 0x40;
      constexpr unsigned int PATH_FOLLOW_LINKS = 0x80;

      constexpr unsigned int OPEN_TOUCH_READER = 0x8001;
      constexpr unsigned int OPEN_TOUCH_WRITER = 0x19002;

      constexpr const char UTF8_BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";


   } // namespace


   context::context() = default;


   context::~context() = default;


   void context::request(::request * prequest)
   {

      m_prequest = prequest;

      if (m_payloadFile.is_empty())
      {

         m_payloadFile = prequest->m_payloadFile;

      }
      else
      {

         // Held as an array from the second request on, its first element the first file.
         m_payloadFile.payload_array_reference().add(prequest->m_payloadFile);

      }

      properties().merge(&prequest->properties());

      on_request(prequest);

   }


   ::string context::installer_server()
   {

      return m_strInstallerServer;

   }


   bool context::is_apex_context()
   {

      return true;

   }


   ::string context::echo_text(const ::scoped_string & scopedstr)
   {

      return scopedstr;

   }


   ::file::path context::defer_process_marked_path(const ::file::path & path)
   {

      ::file::path pathMarked(path);

      if (!(pathMarked.m_eflag & PATH_KEEP_LINKS))
      {

         pathMarked.m_eflag |= PATH_FOLLOW_LINKS;

      }

      return defer_process_path(pathMarked);

   }


   ::pointer < ::file::file > context::open_file_quietly(const ::payload & payloadFile, unsigned int eopen)
   {

      try
      {

         return get_file_context()->open_file(payloadFile, eopen, nullptr);

      }
      catch (const ::file::exception & exception)
      {

         trace_information_format("%s", exception.m_strMessage.c_str());

      }

      return {};

   }


   ::file::path context::config_path(const ::scoped_string & scopedstrName)
   {

      // The name comes from callers and settings: a separator, drive or ".." would leave the folder.
      if (!::file::is_single_file_name(scopedstrName))
      {

         throw ::exception(::error_bad_argument, "configuration name is not a single file name: \"" + ::string(scopedstrName) + "\"");

      }

      return get_directory_system()->config() / scopedstrName;

   }


   void context::set_config(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrText)
   {

      write_config_file(config_path(scopedstrName), scopedstrText);

   }


   ::string context::get_config(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrDefault)
   {

      return read_config_file(config_path(scopedstrName), scopedstrDefault);

   }


   void context::write_config_file(const ::file::path & path, const ::scoped_string & scopedstrText)
   {

      ::string strText(UTF8_BYTE_ORDER_MARK);

      strText += scopedstrText;

      get_file_context()->put_text(::payload(path), strText);

   }


   ::string context::read_config_file(const ::file::path & path, const ::scoped_string & scopedstrDefault)
   {

      auto pfilecontext = get_file_context();

      if (!pfilecontext->is_file(path))
      {

         return scopedstrDefault;

      }

      // The file context reads the text after its byte-order mark.
      return pfilecontext->as_string(::payload(path));

   }


   void context::touch_reader(::particle *, const ::file::path & path)
   {

      ::binary_stream stream(get_file_context()->get_reader(path, OPEN_TOUCH_READER));

   }


   void context::touch_writer(const ::file::path & path)
   {

      ::binary_stream stream(get_file_context()->get_writer(path, OPEN_TOUCH_WRITER));

   }


   void context::create_http()
   {

      auto pfactory = factory_map();

      if (!pfactory)
      {

         throw ::exception(::e_status(-2LL));

      }

      auto pitem = pfactory->get_item(::factory::key_of < ::platform::http >());

      if (!::factory::has_item(pitem))
      {

         ::string strMessage;

         strMessage.format("No factory for type : '%s'", ::factory::key_of < ::platform::http >().as_string().c_str());

         throw ::exception(::e_status(-2LL), strMessage);

      }

      auto pparticle = pitem->__call__create_particle();

      m_phttp.move_assign(pparticle);

      if (!m_phttp)
      {

         throw ::exception(::e_status(-2LL));

      }

      m_phttp->initialize(this);

   }


   void context::destroy_services()
   {

      if (m_phttp)
      {

         try
         {

            m_phttp->finalize();

         }
         catch (...)
         {

         }

         m_phttp.release();

      }

      finalize_services();

   }


   bool context::enumerate(::file::listing & listing)
   {

      return get_directory_context()->enumerate(listing);

   }


} // namespace apex
