#include "apex/system/system.h"

#include "apex/component/component.h"
#include "apex/system/manager_room.h"
#include "apex/session/session.h"
#include "veru/exception/no_memory.h"
#include "veru/platform/application.h"
#include "veru/platform/session.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file/watcher.h"
#include "veru/http/context.h"
#include "veru/http/message.h"
#include "veru/collection/pointer_array.h"
#include "veru/datetime/sleep.h"
#include "veru/heap/critical_section.h"
#include "veru/file/directory_system.h"
#include "veru/file/path_system.h"
#include "veru/object/critical_section_lock.h"
#include "veru/task/time.h"
#include "veru/trace/trace_category.h"

#include <cstdint>


namespace apex
{


   system::system()
   {

      m_eflagTask |= e_task_flag_has_message_loop;

      ::new_critical_section(&m_pcriticalsectionSystem);

      register_factory_items();

   }


   system::~system()
   {

      // Its thread must not outlive the watches it reads.
      if (m_pwatcher)
      {

         m_pwatcher->finalize();

      }

      ::delete_critical_section(m_pcriticalsectionSystem);

   }


   bool system::session_start_flag()
   {

      return true;

   }


   void system::on_initialize(long long iA, long long iB, long long iC)
   {

      ::platform::system::on_initialize(iA, iB, iC);

      auto ptracecategorya = ::trace_categories();

      ptracecategorya->element_at(::trace_category_windowing)->m_bEnabled = true;

      ptracecategorya->element_at(::trace_category_prodevian)->m_bEnabled = false;

   }


   void system::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      ::platform::system::handle_topic(ptopic, phandlercontext);

   }


   void system::on_request(::request * prequest)
   {

      route_request_to_session(prequest);

   }


   void system::init_thread()
   {

      ::thread::init_thread();

      on_system_thread_start_hook();

   }


   void system::main()
   {

      ::thread::main();
      on_system_thread_end();

   }


   bool system::compose_task_name(::string & strName)
   {

      if (m_uchFlags & ::platform::platform::e_flag_console)
      {

         return false;

      }

      return ::thread::compose_task_name(strName);

   }


   ::pointer < ::platform::session > system::held_main_session()
   {

      ::critical_section_lock lock(&m_pcriticalsectionServices);

      return m_psessionMain;

   }


   ::pointer < ::file_system > system::held_file_system()
   {

      ::critical_section_lock lock(&m_pcriticalsectionServices);

      return m_pfilesystem;

   }


   ::file::watcher * system::file_watcher()
   {

      // Asked from any thread: two first asks at once would each make one and release the
      // other's while its caller holds it.
      ::heap::critical_section_guard guard(m_pcriticalsectionSystem);

      if (!m_pwatcher)
      {

         ::factory::__øconstruct(this, m_pfactoryProcess, m_pwatcher);

      }

      return m_pwatcher;

   }


   void system::register_factory_items()
   {

      auto pfactory = m_pfactoryProcess.get();

      pfactory->add_factory_item < ::apex::session, ::apex::session >();

      // The system's sessions (session 0 at start-up) run on tasks of their own.
      pfactory->add_factory_item < ::platform::session, ::platform::session >();

      pfactory->add_factory_item < ::http::context, ::platform::http >();

      ::http::add_message_factory_item(pfactory);

      pfactory->add_factory_item < ::apex::component, ::component, ::factory::e_storage_zero_filled >();

   }


   ::platform::application * system::get_application()
   {

      return m_papplication;

   }


   ::string system::application_id()
   {

      return m_papplication ? m_papplication->m_strAppId : ::string();

   }


   ::factory::factory * system::factory_exchange()
   {

      ::factory::factory * pfactory = nullptr;

      // A missing component is traced by the lookup itself and merges nothing.
      try
      {

         pfactory = component_factory("apex", "windows");

      }
      catch (const ::exception &)
      {

         return nullptr;

      }

      if (pfactory)
      {

         m_pfactoryProcess->merge(pfactory);

      }

      return pfactory;

   }


   void system::factory_exchange_windows()
   {

      factory_exchange();

   }


   ::machine_event_central * system::machine_event_central()
   {

      return m_pmachineeventcentral;

   }


   ::operating_system::department * system::department()
   {

      return m_poperatingsystem;

   }


   ::parallelization::threading * system::threading()
   {

      return m_pthreading;

   }


   void system::wait_system_lock()
   {

      // The wait is all this is for: a lock got is let go at once; after 10 s it gives up.
      for (int iStep = 0; iStep < 1000; iStep++)
      {

         if (::try_enter_critical_section(m_pcriticalsectionSystem))
         {

            ::leave_critical_section(m_pcriticalsectionSystem);

            return;

         }

         ::sleep({ 0, 10'000'000 });

      }

   }


   ::pointer < ::apex::manager_room > system::get_manager_room()
   {

      // Asked from any thread: two first asks at once would each make a room, one of them lost.
      ::heap::critical_section_guard guard(m_pcriticalsectionSystem);

      if (m_pmanagerroom)
      {

         return m_pmanagerroom;

      }

      auto pmanagerroom = new (::std::nothrow) ::apex::manager_room();

      if (!pmanagerroom)
      {

         throw ::no_memory();

      }

      m_pmanagerroom = ::pointer < ::apex::manager_room >::initialize_new(this, pmanagerroom);

      return m_pmanagerroom;

   }


   ::pointer < ::platform::session > current_main_session()
   {

      auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

      return psystem ? psystem->held_main_session() : nullptr;

   }


} // namespace apex
