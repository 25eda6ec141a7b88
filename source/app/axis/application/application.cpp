#include "axis/application/application.h"

#include "apex/geo/geo.h"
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

         m_psimpledbserver->initialize_simpledb_server(this, (pathFolder / "app.sqlite").c_str());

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
