#include "veru/platform/application.h"

#include "veru/exception/exception.h"
#include "veru/exception/exit_exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/function/procedure_call.h"
#include "veru/handler/handler.h"
#include "veru/message_box/message_box.h"
#include "veru/platform/application_container.h"
#include "veru/factory/factory.h"
#include "veru/platform/application_task.h"
#include "veru/platform/held_services.h"
#include "veru/platform/session.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/platform/unanswered_box_call.h"
#include "veru/property/property_set.h"
#include "veru/task/current_task.h"
#include "veru/task/task_start_attributes.h"

#include <new>


namespace
{


   // The answer that closes the application.
   constexpr int CLOSE_ANSWER_YES = 6;

   // Yes and No buttons.
   constexpr int CLOSE_BOX_FLAGS = 4;


   // A box sent is shown here and now (on the application's thread during its start); a box
   // posted runs on the application's thread when it has one, else wherever the box's own
   // post takes it.
   void show_application_box(::platform::application * papplication, ::message_box * pmessagebox, int iKind)
   {

      if (iKind == ::e_call_kind_send)
      {

         ::procedure procedure{ ::pointer < ::subparticle >(pmessagebox) };

         procedure();

         return;

      }

      ::procedure procedure{ ::pointer < ::subparticle >::adopt(new ::platform::unanswered_box_call(pmessagebox)) };

      auto ptask = papplication->application_thread();

      if (ptask && ptask->has_running_thread())
      {

         ptask->post_procedure(procedure);

         return;

      }

      ::procedure_call procedurecall(pmessagebox, ::e_call_kind_post, procedure);

   }


   void show_failure_box(::platform::application * papplication, const ::scoped_string & scopedstrMessage, const ::scoped_string & scopedstrDetails)
   {

      auto pmessagebox = ::create_message_box(papplication, scopedstrMessage, papplication->m_strAppName, 0, scopedstrDetails, nullptr);

      if (pmessagebox)
      {

         show_application_box(papplication, pmessagebox, ::e_call_kind_send);

      }

   }


   // Called by the box once answered: a Yes closes the application. Box and application are
   // let go then, which ends the box-callback cycle.
   class close_confirmation :
      virtual public ::subparticle
   {
   public:


      ::pointer < ::platform::application > m_papplication;
      ::pointer < ::message_box > m_pmessagebox;


      void call(long long, long long, long long) override
      {

         ::pointer < ::message_box > pmessagebox(m_pmessagebox);

         ::pointer < ::platform::application > papplication(m_papplication);

         m_pmessagebox.release();

         m_papplication.release();

         if (!pmessagebox || !papplication)
         {

            return;

         }

         if (pmessagebox->m_payloadResult.as_int() == CLOSE_ANSWER_YES)
         {

            papplication->try_close_application();

         }

      }


   };


} // namespace


namespace platform
{


   void application::initialize_context()
   {

      forward_to_primary(0, 0, 0);

   }


   void application::on_context_start(long long, long long, long long)
   {

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         return;

      }

      // The system's context is a plain pointer: it may name only an application the system
      // holds, or it outlives the application's end.
      if (!psystem->m_pcontext && !psystem->m_papplication)
      {

         psystem->set_application(::pointer < ::platform::application >(this));

      }

      auto pfactory = psystem->m_pfactoryProcess.m_p;

      if (!pfactory)
      {

         return;

      }

      pfactory->add_factory_item < ::platform::system, ::platform::system >();

      pfactory->add_factory_item < ::platform::session, ::platform::session >();

   }


   int application::application_main()
   {

      initialize_context();

      if (!m_strAppId.is_empty())
      {

         m_strReverseDomainId = reverse_domain_id();

      }

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         throw ::exception(::error_wrong_state, "application_main: there is no system to run the application");

      }

      return psystem->run_application(this);

   }


   void application::on_task_start()
   {

      try
      {

         initialize_application_id();

      }
      catch (const ::exit_exception &)
      {

         throw;

      }
      catch (...)
      {

      }

      run_start_steps(&application::run_first_start_steps);

      try
      {

         if (system_property_is_true("uninstall") || system_property_is_true("install"))
         {

            handle_install_request();

            after_install_request();

            if (!system_property_is_true("uninstall"))
            {

               refresh_matter();

            }

         }

      }
      catch (const ::exit_exception &)
      {

         throw;

      }
      catch (::exception & exception)
      {

         show_failure_box(this, "Application failed to initialize (4). Unknown exception", exception.m_strMessage + "\n\n" + exception.m_strDetails);

         throw;

      }
      catch (...)
      {

         show_failure_box(this, "Application failed to initialize (4). Unknown exception", {});

         throw "Unknown exception";

      }

      run_start_steps(&application::init_application);

   }


   void application::run_start_steps(void (application::* pfunctionSteps)())
   {

      try
      {

         (this->*pfunctionSteps)();

      }
      catch (const ::exit_exception &)
      {

         throw;

      }
      catch (::exception & exception)
      {

         handle_exception(exception);

         show_failure_box(this, "Application failed to initialize (1).\n\n" + exception.m_strMessage, exception.m_strMessage + "\n" + exception.m_strDetails);

         throw;

      }
      catch (...)
      {

         show_failure_box(this, "Application failed to initialize (2). Unknown exception", {});

         throw "Unknown exception";

      }

   }


   void application::run_first_start_steps()
   {

      process_init();

      run_init_steps();

   }


   void application::on_task_end()
   {

      for (auto pstep : { &application::on_term, &application::term_instance, &application::term_application, &application::process_term })
      {

         try
         {

            (this->*pstep)();

         }
         catch (...)
         {

         }

         if (pstep == &application::term_instance)
         {

            touch_time_stamp(0, 0, 0);

         }

      }

   }


   void application::process_init()
   {

   }


   void application::init_application()
   {

      publish_integers();

   }


   void application::term_instance()
   {

      run_term_steps();

   }


   void application::term_application()
   {

   }


   void application::run_init_steps()
   {

      for (auto pstep : { &application::init1, &application::init2, &application::init3, &application::init4 })
      {

         touch_time_stamp(0, 0, 0);

         (this->*pstep)();

      }

   }


   void application::run_term_steps()
   {

      for (auto pstep : { &application::term1, &application::term2, &application::term3, &application::term4 })
      {

         try
         {

            (this->*pstep)();

         }
         catch (...)
         {

         }

      }

   }


   void application::init1()
   {

   }


   void application::init2()
   {

   }


   void application::init3()
   {

   }


   void application::term1()
   {

   }


   void application::term2()
   {

   }


   void application::term3()
   {

   }


   void application::term4()
   {

   }


   void application::on_term()
   {

   }


   void application::handle_install_request()
   {

      if (system_property_is_true("uninstall"))
      {

         on_uninstall();

         return;

      }

      on_install();

   }


   void application::refresh_matter()
   {

   }


   bool application::on_install()
   {

      return true;

   }


   bool application::on_uninstall()
   {

      return true;

   }


   bool application::system_property_is_true(const char * pszName)
   {

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         return false;

      }

      auto pproperty = psystem->system_properties().find_property(pszName);

      return pproperty && pproperty->is_true();

   }


   void application::after_install_request()
   {

      auto psubparticleStep = m_psubparticleInstallStep;

      m_psubparticleInstallStep.release();

      if (!psubparticleStep)
      {

         return;

      }

      try
      {

         psubparticleStep->run();

      }
      catch (...)
      {

      }

   }


   void application::initial_check_directrix(long long, long long)
   {

   }


   void application::on_directrix(long long, long long)
   {

   }


   void application::accept_directrix(const ::scoped_string &, bool)
   {

   }


   ::task * application::application_thread()
   {

      return m_papplicationtask;

   }


   void application::handle_queued_requests()
   {

      auto phandler = dynamic_cast < ::handler::handler * >(this);

      if (!phandler)
      {

         return;

      }

      phandler->m_bHandlingEnabled = true;

      phandler->handle_requests();

   }


   void application::start_task()
   {

      // One thread runs an application: a second start (another session asking for the same
      // id) leaves the running task and its hold on the application alone.
      if (m_papplicationtask && m_papplicationtask->has_running_thread())
      {

         throw ::exception(::error_wrong_state, "the application runs already");

      }

      // A task that ran once is not started again: a new one.
      auto ptask = ::pointer < ::platform::application_task >::adopt(new ::platform::application_task());

      ptask->initialize(this);

      m_papplicationtask = ptask;

      m_papplicationtask->m_papplication = this;

      ::task_start_attributes attributes;

      attributes.m_iPriority = 50;

      try
      {

         m_papplicationtask->create_thread_synchronously(attributes);

      }
      catch (...)
      {

         // A failed start runs no end steps, which would have let the application go.
         m_papplicationtask->m_papplication.release();

         throw;

      }

   }


   void application::process_term()
   {

      auto pcontainer = dynamic_cast < ::platform::application_container * >(m_pparticleContextOwner);

      if (pcontainer)
      {

         ::pointer < ::platform::application > papplication(this);

         ::pointer < ::particle > pparticleOwner(m_pparticleContextOwner);

         auto procedure = ::procedure_of([pcontainer, pparticleOwner, papplication]()
         {

            pcontainer->erase_application(papplication);

         });

         auto ptaskOwner = dynamic_cast < ::task * >(m_pparticleContextOwner);

         // A session without its thread (not started, or ended) is changed here.
         if (ptaskOwner && ptaskOwner->has_running_thread())
         {

            ptaskOwner->post_procedure(procedure);

         }
         else
         {

            procedure();

         }

      }

      finalize_services();

   }


   void application::user_confirm_close_application()
   {

      auto pconfirmation = ::pointer < close_confirmation >::adopt(new close_confirmation());

      pconfirmation->m_papplication = this;

      auto pmessagebox = ::create_message_box(this, "Are you sure you want to close application?", {}, CLOSE_BOX_FLAGS, {}, pconfirmation);

      if (!pmessagebox)
      {

         return;

      }

      pconfirmation->m_pmessagebox = pmessagebox;

      show_application_box(this, pmessagebox, ::e_call_kind_post);

   }


   void application::show_about_box(::user::activation_token *)
   {

      auto pmessagebox = ::create_message_box(this, about_box_text(), {}, 0, {}, nullptr);

      if (pmessagebox)
      {

         show_application_box(this, pmessagebox, ::e_call_kind_post);

      }

   }


   bool application::has_integer(int i)
   {

      return m_iaIntegers.contains(i);

   }


   void application::add_integer(int i)
   {

      m_iaIntegers.add_unique(i);

   }


   void application::publish_integers()
   {

      auto pnode = ::platform::held_system_node();

      if (!pnode)
      {

         return;

      }

      pnode->add_registered_identifiers(m_iaIntegers);

   }


} // namespace platform
