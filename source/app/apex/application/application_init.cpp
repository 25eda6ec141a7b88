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

      // A refused second copy ends the run with this status and exit level.
      constexpr int REFUSED_INSTANCE_EXIT_LEVEL = 3;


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


      // "install" or "uninstall" holding a value (an empty text counts) lets a refused copy go
      // on: it came to set up.
      bool holds_setup_request(::property_set & set)
      {

         for (auto pszName : { "install", "uninstall" })
         {

            auto pproperty = set.find_property(pszName);

            if (pproperty && pproperty->holds_value())
            {

               return true;

            }

         }

         return false;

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

      if (m_iInterprocessCount != 0)
      {

         m_bInterprocessWanted = true;

      }

      create_interprocess_channel();

      trace_information_format("apex::application::init_application .1");

      auto psystem = ::platform::current_system();

      if (!psystem || !psystem->exempts_from_exclusive_check())
      {

         bool bHandled = false;

         if (!check_exclusive(m_prequest, bHandled) && !bHandled && !holds_setup_request(properties()))
         {

            trace_information_format("%s", ("Another instance of \"" + m_strAppName + "\" is already running (and some exclusivity policy is active).").c_str());

            trace_information_format("apex::application::init_application exit");

            ::exit_exception exitexception(::failure_status(0x3D), nullptr, "Another instance of the application is running.");

            exitexception.m_iExit = REFUSED_INSTANCE_EXIT_LEVEL;

            throw exitexception;

         }

      }

      trace_information_format("apex::application::init_application .2");

      if (m_pinterprocesscommunication)
      {

         auto pnode = psystem ? psystem->m_pnode.m_p : nullptr;

         m_pinterprocesscommunication->update_module_list(get_file_context()->module_path(), pnode ? pnode->current_process_identifier() : 0);

      }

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


   void application::term_instance()
   {

      try
      {

         on_instance_shutdown(true, 0, 0);

      }
      catch (...)
      {

      }

      on_node_shutdown();

      try
      {

         if (m_pinterprocesscommunication)
         {

            m_pinterprocesscommunication->finalize();

         }

      }
      catch (...)
      {

      }

      m_pinterprocesscommunication.release();

      ::platform::application::term_instance();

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


   void application::create_interprocess_channel()
   {

      if (!m_bInterprocessWanted || m_pinterprocesscommunication)
      {

         return;

      }

      auto pcommunication = ::pointer < ::interprocess::communication >::adopt(new ::interprocess::communication());

      m_pinterprocesscommunication = pcommunication;

      // Whatever it answers, the start goes on.
      try
      {

         pcommunication->initialize_communication(this, m_strAppId);

      }
      catch (const ::exit_exception &)
      {

         throw;

      }
      catch (...)
      {

      }

   }


   bool application::check_exclusive(::request *, bool &)
   {

      return true;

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
