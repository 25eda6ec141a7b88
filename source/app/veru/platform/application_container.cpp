#include "veru/platform/application_container.h"

#include "veru/exception/exception.h"
#include "veru/handler/handler.h"
#include "veru/handler/request.h"
#include "veru/function/callable_procedure.h"
#include "veru/platform/application.h"
#include "veru/platform/application_task.h"
#include "veru/platform/system.h"

#include <mutex>


namespace platform
{


   application_container::application_container() = default;


   application_container::~application_container() = default;


   ::pointer < ::platform::application > application_container::find_application_by_id(const ::scoped_string & scopedstrAppId)
   {

      ::string strAppId(scopedstrAppId);

      std::scoped_lock lock(m_mutexApplications);

      for (::collection::index i = 0; i < m_applicationa.get_count();)
      {

         auto papplication = m_applicationa.element_at(i).m_p;

         if (!papplication)
         {

            m_applicationa.erase_at(i);

            continue;

         }

         if (papplication->m_strAppId == strAppId)
         {

            return papplication;

         }

         i++;

      }

      return nullptr;

   }


   ::pointer < ::platform::application > application_container::get_application(const ::scoped_string & scopedstrAppId, bool bCreate, ::request *)
   {

      if (auto papplication = find_application_by_id(scopedstrAppId))
      {

         return papplication;

      }

      if (!bCreate)
      {

         return nullptr;

      }

      try
      {

         return create_application(scopedstrAppId);

      }
      catch (::exception & exception)
      {

         handle_exception(exception);

      }
      catch (...)
      {

      }

      return nullptr;

   }


   ::pointer < ::platform::application > application_container::instantiate_application(const ::scoped_string & scopedstrAppId)
   {

      trace_information_format("apex::application::instantiate_application");

      auto psystem = ::platform::current_system();

      ::pointer < ::platform::application > papplication(psystem ? psystem->m_papplication.m_p : nullptr);

      if (!papplication)
      {

         return {};

      }

      if (papplication->m_strAppId != ::string(scopedstrAppId))
      {

         trace_information_format("Wrong papp Data Type");

         return {};

      }

      if (papplication->m_strInstantiatedAppId.is_empty())
      {

         papplication->m_strInstantiatedAppId = papplication->m_strAppId;

      }

      papplication->initialize(this);

      on_instantiate_application(papplication);

      return papplication;

   }


   ::pointer < ::platform::application > application_container::create_application(const ::scoped_string & scopedstrAppId)
   {

      auto papplication = instantiate_application(scopedstrAppId);

      if (!papplication)
      {

         return {};

      }

      add_application(papplication);

      try
      {

         papplication->start_task();

      }
      catch (...)
      {

         // No task would ever take its requests: a later one makes it again (or fails loudly),
         // and the session still finishes when it was the last.
         erase_application(papplication);

         throw;

      }

      return papplication;

   }


   void application_container::add_application(::platform::application * papplication)
   {

      if (!papplication)
      {

         return;

      }

      std::scoped_lock lock(m_mutexApplications);

      if (m_applicationa.is_empty())
      {

         m_bFinishArmed = m_bFinishOnLastApplication;

      }

      if (m_applicationa.contains(papplication))
      {

         throw ::exception(::error_already_exists);

      }

      m_applicationa.add(papplication);

   }


   void application_container::erase_application(::platform::application * papplication)
   {

      ::pointer < ::platform::application > pholder(papplication);

      bool bEmpty = false;

      {

         std::scoped_lock lock(m_mutexApplications);

         m_applicationa.erase(papplication);

         bEmpty = m_applicationa.is_empty();

      }

      if (m_papplicationCurrent.m_p == papplication)
      {

         m_papplicationCurrent.release();

      }

      if (bEmpty && m_bFinishArmed)
      {

         request_finish_container();

      }

   }


   void application_container::on_instantiate_application(::platform::application *)
   {

   }


   void application_container::copy_applications(::pointer_array < ::platform::application > & applicationa)
   {

      std::scoped_lock lock(m_mutexApplications);

      applicationa = m_applicationa;

   }


   ::pointer_array < ::platform::application > application_container::take_applications()
   {

      std::scoped_lock lock(m_mutexApplications);

      auto applicationa = m_applicationa;

      m_applicationa.clear();

      return applicationa;

   }


   void application_container::erase_all_applications()
   {

      take_applications();

   }


   void application_container::route_request(::request * prequest)
   {

      // Nothing sets the current application here; without one the request is routed by its
      // id like any other, instead of reaching through an empty pointer.
      if (prequest->m_ecommand == ::e_command_current_application && m_papplicationCurrent)
      {

         ::pointer < ::request > pholder(prequest);

         try
         {

            queue_on_application(m_papplicationCurrent, prequest);

         }
         catch (...)
         {

         }

         return;

      }

      trace_information_format("::apex::session::on_request(::pointer<::create> %s", type_name());

      trace_information_format("m_strAppId = %s", prequest->m_strAppId.c_str());

      auto papplication = get_application(prequest->m_strAppId, true, prequest);

      if (!papplication)
      {

         throw ::exception(::error_exception, "request without application m_strAppId", {}, -2);

      }

      m_payloadFile = prequest->m_payloadFile;

      queue_on_application(papplication, prequest);

   }


   void application_container::exit_application()
   {

   }


   void application_container::request_finish_container()
   {

   }


   void application_container::queue_on_application(::platform::application * papplication, ::request * prequest)
   {

      auto phandler = dynamic_cast < ::handler::handler * >(papplication);

      if (!phandler)
      {

         throw ::exception(::error_wrong_state, "the application has no request handler");

      }

      phandler->add_request(prequest);

      // Handled on the application's own thread; without one running the request waits for
      // its start.
      ::pointer < ::task > ptask(papplication->application_thread());

      if (!ptask || !ptask->has_running_thread())
      {

         return;

      }

      ::pointer < ::platform::application > papplicationHeld(papplication);

      ptask->post_procedure(::procedure_of([ptask, papplicationHeld]()
      {

         papplicationHeld->handle_queued_requests();

      }));

   }


} // namespace platform
