#include "apex/application/application.h"

#include "veru/exception/exception.h"
#include "veru/exception/exit_exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/request.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/property/property_set.h"
#include "veru/task/task_start_attributes.h"

#include <chrono>
#include <exception>
#include <thread>
#include <utility>


namespace apex
{


   namespace
   {


      // The request's "auto_start" asks the application not to show itself on the screen.
      constexpr int REQUEST_SCREEN_PURPOSE = 0x8000;

      constexpr ::veru::time PENDING_REQUEST_INTERVAL{ 5, 0 };


      // Leaves the request's nested count as it found it and, when it drops to zero, runs the
      // completion procedures: on every way out of request().
      class request_completion_guard
      {
      public:


         ::apex::application * m_papplication;
         ::request * m_prequest;


         request_completion_guard(::apex::application * papplication, ::request * prequest) :
            m_papplication(papplication),
            m_prequest(prequest)
         {

            __atomic_add_fetch(&m_prequest->m_iInProgress, 1, __ATOMIC_SEQ_CST);

         }


         ~request_completion_guard()
         {

            if (__atomic_sub_fetch(&m_prequest->m_iInProgress, 1, __ATOMIC_SEQ_CST) > 0)
            {

               return;

            }

            auto procedurea = m_prequest->m_procedurea;

            m_prequest->m_procedurea.clear();

            for (auto & procedure : procedurea)
            {

               try
               {

                  procedure();

               }
               catch (...)
               {

               }

            }

         }


      };


      bool is_url(const ::string & str)
      {

         return ::url::url_host_start(str.c_str(), str.c_str() + str.length()) != nullptr;

      }


   } // namespace


   void application::on_request(::request *)
   {

   }


   // Requests handled at once come from any thread: the members change under the handler's lock.
   void application::do_request(::request * prequest)
   {

      set_request(m_prequestInProgress, prequest);

      request(prequest);

      set_request(m_prequestInProgress, nullptr);

   }


   void application::request(::request * prequest)
   {

      ::pointer < ::request > prequestHeld(prequest);

      set_request(m_prequest, prequest);

      request_completion_guard guard(this, prequest);

      if (prequest->find_or_add_property("auto_start").is_true())
      {

         prequest->m_iPurpose &= ~REQUEST_SCREEN_PURPOSE;

      }

      try
      {

         if (runs_as_service())
         {

            service_verbs(prequest);

         }
         else
         {

            on_request(prequest);

         }

      }
      catch (const ::exit_exception &)
      {

         throw;

      }
      catch (const ::exception & exception)
      {

         show_exception_message_box(exception, "apex::application::request");

      }
      // Any other failure is shown the same way: the request is still completed.
      catch (const std::exception & exception)
      {

         show_exception_message_box(::exception(::error_exception, exception.what()), "apex::application::request");

      }
      catch (...)
      {

         show_exception_message_box(::exception(::error_exception, "unknown exception"), "apex::application::request");

      }

      prequest->properties().erase("document");

      if (prequest->m_ecommand == ::e_command_file_open)
      {

         ::string strPath(prequest->m_payloadFile.as_file_path());

         if (is_url(strPath))
         {

            handle_uri(strPath);

         }

      }

      m_bRequestSeen = true;

      if (!m_bFirstRequest.exchange(true))
      {

         defer_pending_request_worker();

      }

      prequest->m_happening.set_happening();

   }


   void application::fork_pending_request_worker()
   {

      // A worker that found the list empty may still be on its way out: it is let go whole
      // before the new one takes its place, so the end waits for every worker.
      join_pending_request_worker();

      ::pointer < ::apex::application > papplication(this);

      ::pointer < ::task > ptask;

      ::task_start_attributes attributes;

      attributes.m_iPriority = 50;

      branch(ptask, ::procedure_of([papplication]()
      {

         papplication->run_pending_request_worker();

      }), true, 1, attributes);

      ::critical_section_lock lock(&m_pcriticalsectionCreator);

      m_ptaskPendingRequestWorker = ptask;

   }


   void application::join_pending_request_worker()
   {

      // The end takes it from under a first request that another thread is handling.
      ::pointer < ::task > ptask;

      {

         ::critical_section_lock lock(&m_pcriticalsectionCreator);

         std::swap(ptask, m_ptaskPendingRequestWorker);

      }

      if (!ptask)
      {

         return;

      }

      ptask->set_finish();

      // The running flag goes down before the end steps; the handle is cleared after them.
      while (ptask->m_hThread)
      {

         std::this_thread::sleep_for(std::chrono::milliseconds(5));

      }

   }


   void application::defer_pending_request_worker()
   {

      {

         ::critical_section_lock lock(&m_pcriticalsectionCreator);

         if (m_bPendingRequestWorker)
         {

            return;

         }

         m_bPendingRequestWorker = true;

      }

      try
      {

         fork_pending_request_worker();

      }
      catch (...)
      {

         ::critical_section_lock lock(&m_pcriticalsectionCreator);

         m_bPendingRequestWorker = false;

         throw;

      }

   }


   bool application::pending_request_sleep(const ::veru::time & time)
   {

      return ::task_sleep(time);

   }


   bool application::pending_request_worker_ends()
   {

      ::critical_section_lock lock(&m_pcriticalsectionCreator);

      if (m_pendingrequesta.has_element())
      {

         return false;

      }

      // Under the lock that appends: a record added from now on starts a new worker.
      m_bPendingRequestWorker = false;

      return true;

   }


   void application::run_pending_request_worker()
   {

      while (true)
      {

         ::pointer < pending_request > precord;

         if (pending_request_worker_ends())
         {

            return;

         }

         if (!pending_request_sleep(PENDING_REQUEST_INTERVAL))
         {

            ::critical_section_lock lock(&m_pcriticalsectionCreator);

            m_bPendingRequestWorker = false;

            return;

         }

         {

            ::critical_section_lock lock(&m_pcriticalsectionCreator);

            if (m_pendingrequesta.is_empty())
            {

               m_bPendingRequestWorker = false;

               return;

            }

            precord = m_pendingrequesta.element_at(0);

            m_pendingrequesta.erase_at(0);

         }

         if (precord)
         {

            queue_request(precord->m_iStatus, precord->m_pparticle, precord->m_iA, precord->m_iB);

         }

      }

   }


   void application::queue_request(long long iStatus, ::particle * pparticle, long long iA, long long iB)
   {

      if (iStatus != e_status_pending_request)
      {

         return;

      }

      if (m_bHandlingEnabled)
      {

         on_queued_request(iStatus, pparticle, iA, iB);

         return;

      }

      ::critical_section_lock lock(&m_pcriticalsectionCreator);

      for (auto & precord : m_pendingrequesta)
      {

         if (precord->m_iStatus == iStatus && precord->m_pparticle.m_p == pparticle && precord->m_iA == iA && precord->m_iB == iB)
         {

            return;

         }

      }

      auto precord = ::pointer < pending_request >::adopt(new pending_request());

      precord->m_iStatus = iStatus;

      precord->m_pparticle = pparticle;

      precord->m_iA = iA;

      precord->m_iB = iB;

      m_pendingrequesta.add(precord.m_p);

      // Before the first request the request itself starts the worker.
      if (!m_bFirstRequest)
      {

         return;

      }

      lock.unlock();

      defer_pending_request_worker();

   }


   void application::on_queued_request(long long, ::particle *, long long, long long)
   {

   }


} // namespace apex
