#include "apex/system/system.h"

#include "apex/component/component.h"
#include "apex/session/session.h"
#include "veru/platform/session.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file/watcher.h"
#include "veru/http/context.h"
#include "veru/http/message.h"
#include "veru/collection/pointer_array.h"
#include "veru/trace/trace_category.h"


namespace apex
{


   system::system()
   {

      m_eflagTask |= e_task_flag_has_message_loop;

      register_factory_items();

   }


   system::~system()
   {

      // Its thread must not outlive the watches it reads.
      if (m_pwatcher)
      {

         m_pwatcher->finalize();

      }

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

      ::platform::system::on_request(prequest);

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


   ::file::watcher * system::file_watcher()
   {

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

      pfactory->add_factory_item < ::apex::component, ::component >();

   }


} // namespace apex
