#include "apex/application/application.h"

#include "apex/interprocess/communication.h"
#include "apex/message/application_message.h"
#include "apex/system/system.h"
#include "veru/exception/exit_exception.h"
#include "veru/file/file_context.h"
#include "veru/language/language_map.h"
#include "veru/payload/payload.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/current_task.h"


namespace apex
{


   namespace
   {


      // Locale and schema chosen while starting are applied as coming from start-up.
      constexpr long long START_ACTION_SOURCE = 0x80000;

      // The first text of a property that holds a value.
      bool first_property_text(::string & strValue, const ::property_set & set, const char * pszName)
      {

         auto pproperty = set.find_property(pszName);

         if (!pproperty || pproperty->is_empty())
         {

            return false;

         }

         auto stra = pproperty->get_string_array();

         if (stra.is_empty() || stra[0].is_empty())
         {

            return false;

         }

         strValue = stra[0];

         return true;

      }




   } // namespace


   void application::process_init()
   {

      ::platform::application::process_init();

      trace_information_format("apex::application::process_init");

      if (auto psystemthread = dynamic_cast < ::thread * >(::platform::current_system()))
      {

         m_uchApplicationFlag = psystemthread->m_uchApplicationFlag;

      }

      if (!::current_task())
      {

         ::set_task(this);

      }

      signal_process_init();

      for (auto psz : { "apex::application::process_init success", "axis::application::process_init", "axis::application::process_init success", "success" })
      {

         trace_information_format(psz);

      }

   }


   void application::init1()
   {

      ::platform::application::init1();

      m_planguagemap = ::pointer < ::user::language_map >::adopt(new ::user::language_map());

      m_planguagemap->initialize(this);

      bool bLanguage = is_optional_flag_on(e_byte_language);

      if (bLanguage)
      {

         auto straFolder = language_folders();

         if (!m_planguagemap->set_language(straFolder, system_language_text()))
         {

            m_planguagemap->set_default_language(straFolder);

         }

      }

      touch_time_stamp(0, 0, 0);

      signal_init1();

      if (bLanguage)
      {

         auto strLanguage = system_language_text();

         m_strLocale = strLanguage;

         m_strSchema = strLanguage;

         ::string strLocale = "_std";

         ::string strSchema = "_std";

         auto psystem = ::platform::current_system();

         if (psystem)
         {

            first_property_text(strLocale, psystem->system_properties(), "locale");

            first_property_text(strSchema, psystem->system_properties(), "schema");

         }

         first_property_text(strLocale, properties(), "locale");

         first_property_text(strSchema, properties(), "schema");

         set_locale(strLocale, START_ACTION_SOURCE);

         set_schema(strSchema, START_ACTION_SOURCE);

      }

      create_theme();

      trace_information_format("apex::application::init1 end");

      touch_time_stamp(0, 0, 0);

   }


   void application::init2()
   {

      ::platform::application::init2();

      signal_init2();

   }


   void application::init3()
   {

      ::platform::application::init3();

      derive_identifier();

      signal_init3();

   }


   void application::init_application()
   {

      ::platform::application::init_application();

      start_instance();

      trace_information_format("axis::application::init_instance success");

      if (m_pdataserver)
      {

         choose_stored_locale_and_schema();

      }

      finish_initialisation();

   }


   void application::term2()
   {

      ::platform::application::term2();

      signal_init3();

   }


   void application::term3()
   {

      ::platform::application::term3();

      signal_term1();

   }


   void application::term4()
   {

      ::platform::application::term4();

      signal_term2();

   }


   void application::on_term()
   {

      // A start while the rest of this process ends (its windows, its system) is a first
      // start, not a hand-over to a copy that no longer takes requests.
      clear_exclusives();

      ::platform::application::on_term();

   }


   void application::term_instance()
   {

      join_pending_request_worker();

      try
      {

         on_instance_shutdown(true, 0, 0);

      }
      catch (...)
      {

      }

      on_node_shutdown();

      release_interprocess_channel();

      ::platform::application::term_instance();

   }


   void application::release_interprocess_channel()
   {

      try
      {

         if (auto pcommunication = take_interprocess_communication())
         {

            pcommunication->finalize();

         }

      }
      catch (...)
      {

      }

   }


   void application::term_application()
   {

      try
      {

         signal_term3();

      }
      catch (...)
      {

      }

      try
      {

         // The first map's failure leaves the second as it is.
         m_mapCreatorFirst.clear();

         m_mapCreatorSecond.clear();

      }
      catch (...)
      {

      }

      ::platform::application::term_application();

   }


   void application::on_instance_shutdown(bool, long long, long long)
   {

   }


   void application::on_node_shutdown()
   {

   }


   void application::route_application_signal(int iSignal)
   {

      auto pmessage = ::pointer < ::message::application >::adopt(new ::message::application(iSignal));

      route_message(pmessage);

   }


   void application::signal_process_init()
   {

      route_application_signal(1);

   }


   void application::signal_init1()
   {

      route_application_signal(2);

   }


   void application::signal_init2()
   {

      route_application_signal(3);

   }


   void application::signal_init3()
   {

      route_application_signal(4);

   }


   void application::signal_term1()
   {

      route_application_signal(12);

   }


   void application::signal_term2()
   {

      try
      {

         route_application_signal(13);

      }
      catch (...)
      {

      }

   }


   void application::signal_term3()
   {

      route_application_signal(14);

   }


   ::string application::system_language_text()
   {

      auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

      return psystem ? psystem->current_language() : ::string();

   }


   ::string_array application::language_folders()
   {

      return {};

   }


} // namespace apex
