#include "axis/application/application.h"

#include "apex/geo/geo.h"
#include "axis/application/document_handler.h"
#include "axis/system/system.h"
#include "veru/exception/exception.h"
#include "veru/language/language_map.h"
#include "veru/synchronization/happening.h"
#include "veru/user/control/button.h"
#include "apex/simpledb/server.h"
#include "aura/theme/theme.h"
#include "axis/session/session.h"
#include "axis/user/user.h"
#include "veru/collection/pointer_array.h"
#include "veru/database/field.h"
#include "veru/factory/factory.h"
#include "veru/payload/payload_array.h"
#include "veru/trace/trace_statement.h"
#include "veru/file/directory_system.h"
#include "veru/file/path.h"


namespace
{


   struct control_prefix
   {

      const char * m_pszPrefix;
      int m_iControlType;
      const char * m_pszClass;

   };


   // In the order they are tried: "check_" does not take "checkbox_" ids.
   const control_prefix g_controlprefixa[] =
   {
      { "still_", 1, "user::still" },
      { "label_", 1, "user::still" },
      { "combo_", 6, "user::combo_box" },
      { "check_", 2, "user::check_box" },
      { "checkbox_", 2, "user::check_box" },
      { "button_", 5, "user::button" },
   };


   bool begins_ascii_ci(const char * psz, const char * pszPrefix)
   {

      for (; *pszPrefix; psz++, pszPrefix++)
      {

         auto ch = *psz >= 'A' && *psz <= 'Z' ? (char) (*psz - 'A' + 'a') : *psz;

         if (ch != *pszPrefix)
         {

            return false;

         }

      }

      return true;

   }


   // Under the factory's lock, the item that makes TYPE, kept under TYPE's own name.
   template < typename TYPE >
   void register_own_factory_item(::factory::factory * pfactory)
   {

      pfactory->enter_lock();

      pfactory->add_factory_item < TYPE, TYPE >();

      pfactory->leave_lock();

   }


} // namespace


namespace axis
{


   application::application() = default;


   application::~application() = default;


   void application::process_init()
   {

      ::aura::application::process_init();

      trace_information() << "axis::application::process_init";

      register_result_set_factory_items();

      trace_information() << "axis::application::process_init";

      defer_create_data_server();

   }


   void application::register_result_set_factory_items()
   {

      auto pfactory = factory_map();

      if (!pfactory)
      {

         return;

      }

      register_own_factory_item < ::pointer_array < ::database::field > >(pfactory);

      register_own_factory_item < ::payload_array >(pfactory);

      register_own_factory_item < ::pointer_array < ::payload_array > >(pfactory);

   }


   void application::defer_create_data_server()
   {

      if (!m_psimpledbserver)
      {

         m_psimpledbserver = ::pointer < ::simpledb::server >::adopt(new ::simpledb::server());

         m_psimpledbserver->initialize(this);

      }

   }


   void application::register_factory_items()
   {

      ::aura::application::register_factory_items();

      if (auto pfactory = factory_map())
      {

         pfactory->add_factory_item < ::axis::session, ::platform::session >();

         pfactory->add_factory_item < ::axis::user, ::user::user >();

      }

      register_system_factory();

   }


   void application::register_system_factory()
   {

      auto pfactory = factory_map();

      if (!pfactory)
      {

         return;

      }

      pfactory->enter_lock();

      pfactory->add_factory_item < ::axis::system, ::platform::system >();

      pfactory->leave_lock();

   }


   bool application::is_system()
   {

      return dynamic_cast < ::platform::system * >(this) != nullptr;

   }


   bool application::is_session()
   {

      return dynamic_cast < ::platform::session * >(this) != nullptr;

   }


   ::string application::data_database_file_name()
   {

      if (is_system())
      {

         return "system.sqlite";

      }

      if (is_session())
      {

         return "session.sqlite";

      }

      return "app.sqlite";

   }


   ::string application::translate_text(const ::scoped_string & scopedstrText)
   {

      if (m_planguagemap)
      {

         auto strText = m_planguagemap->translate(scopedstrText);

         if (!strText.is_empty())
         {

            return strText;

         }

      }

      return scopedstrText;

   }


   ::pointer < ::user::interaction > application::create_default_button()
   {

      auto pbutton = ::pointer < ::user::button >::adopt(new ::user::button());

      pbutton->m_estyle = ::user::e_button_style_normal;

      return pbutton;

   }


   ::pointer < ::particle > application::open_document(const ::file::path & path, bool bAddToRecent, bool bMakeVisible)
   {

      if (!m_pdocumenthandler)
      {

         return {};

      }

      return m_pdocumenthandler->open_document_file(::file::path(path), bAddToRecent, bMakeVisible);

   }


   ::pointer < ::particle > application::open_document_visible(const ::file::path & path)
   {

      return open_document(path, true, true);

   }


   ::pointer < ::particle > application::open_document_hidden(const ::file::path & path)
   {

      return open_document(path, true, false);

   }


   void application::document_hook()
   {

      if (m_pdocumenthandler)
      {

         m_pdocumenthandler->document_hook();

      }

   }


   bool application::open_new_document()
   {

      if (!m_pdocumenthandler || !m_pdocumenthandler->is_ready_to_open_documents())
      {

         return false;

      }

      return open_document_visible({}) != nullptr;

   }


   bool application::run_application()
   {

      install_message_routing(this);

      m_bMessageRoutingInstalled = true;

      try
      {

         ::thread::run();

      }
      catch (const ::exception & exception)
      {

         m_estatus = exception.m_estatus;

         try
         {

            // An exit exception is thrown on from here and ends the run.
            handle_exception(exception);

         }
         catch (...)
         {

            signal_finalized();

            throw;

         }

      }

      return signal_finalized();

   }


   void application::run_application_thread()
   {

      run_application();

   }


   bool application::signal_finalized()
   {

      try
      {

         if (m_phappeningFinalized)
         {

            m_phappeningFinalized->set_happening();

         }

         return true;

      }
      catch (...)
      {

         return false;

      }

   }


   void application::init1()
   {

      ::aura::application::init1();

      if (!m_bDataDatabase || !m_bDataDatabaseLocal)
      {

         return;

      }

      try
      {

         defer_create_data_server();

         if (m_strDataId.is_empty())
         {

            m_strDataId = m_strAppId;

         }

         auto pathFolder = get_directory_system()->roaming_app_data() / m_strDataId;

         m_psimpledbserver->initialize_simpledb_server(this, (pathFolder / data_database_file_name()).c_str());

         set_server(m_psimpledbserver);

      }
      catch (...)
      {

      }

      // The theme was made in the apex step, before the store was open: the choice stored
      // for the ambient theme applies now.
      if (m_ptheme && m_bTheme)
      {

         m_ptheme->apply_theme_choice();

      }

   }


   void application::term_application()
   {

      ::aura::application::term_application();

      close_data_database();

   }


   void application::process_term()
   {

      close_data_database();

      ::aura::application::process_term();

   }


   void application::close_data_database()
   {

      if (!m_psimpledbserver)
      {

         return;

      }

      try
      {

         set_server(nullptr);

         m_psimpledbserver->finalize();

      }
      catch (...)
      {

      }

      m_psimpledbserver.release();

   }


   ::database::server * application::get_database_server()
   {

      return m_psimpledbserver;

   }


   ::simpledb::server * application::get_simpledb_server()
   {

      return m_psimpledbserver;

   }


   ::pointer < ::geo::geo > application::create_geo()
   {

      auto pgeo = ::pointer < ::geo::geo >::adopt(new ::geo::geo());

      pgeo->initialize(this);

      return pgeo;

   }


   ::string application::data_address()
   {

      return ::string("app://") + m_strDataId;

   }


   ::atom application::control_type_from_id(const ::atom & atom, int & iControlType)
   {

      auto strId = atom.as_string();

      for (auto & controlprefix : g_controlprefixa)
      {

         if (begins_ascii_ci(strId.c_str(), controlprefix.m_pszPrefix))
         {

            iControlType = controlprefix.m_iControlType;

            return ::atom(controlprefix.m_pszClass);

         }

      }

      // The plain-text edit control of the layer below.
      if (begins_ascii_ci(strId.c_str(), "edit_"))
      {

         iControlType = 7;

         return ::atom("user::plain_edit");

      }

      return {};

   }


} // namespace axis
