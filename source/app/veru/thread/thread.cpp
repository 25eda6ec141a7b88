#include "veru/thread/thread.h"
#include "veru/thread/os_thread_message.h"
#include "veru/thread/posted_object_table.h"
#include "veru/thread/send_thread_message.h"
#include "veru/atom/type_name.h"
#include "veru/exception/exception.h"
#include "veru/exception/exit_exception.h"
#include "veru/exception/last_error.h"
#include "veru/handler/request.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/object/synchronous_lock.h"
#include "veru/parallel/counter.h"
#include "veru/platform/application.h"
#include "veru/platform/platform.h"
#include "veru/veru/veru.h"
#include "veru/synchronization/happening.h"
#include "veru/task_pool/task_pool.h"
#include "veru/task/current_task.h"
#include "veru/task/message.h"
#include "veru/task/message_queue.h"
#include "veru/task/thread_attributes/thread_priority.h"
#include "veru/task/thread_record.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"
#include "veru/task_pool/create_task_pool.h"

#include <cstring>
#include <typeinfo>


namespace
{


   constexpr unsigned int e_message_paint_id = 15;
   constexpr unsigned int e_message_systimer_id = 0x0118;


   // Repeats a post on the thread itself once it runs its procedures.
   class deferred_post :
      virtual public ::subparticle
   {
   public:


      ::pointer < ::thread > m_pthread;
      unsigned int m_uMessage;
      unsigned long long m_wparam;
      long long m_lparam;


      deferred_post(::thread * pthread, unsigned int uMessage, unsigned long long wparam, long long lparam) :
         m_pthread(pthread), m_uMessage(uMessage), m_wparam(wparam), m_lparam(lparam) {}


      void call(long long, long long, long long) override { m_pthread->post_message(m_uMessage, m_wparam, m_lparam); }


   };


   bool contains_case_insensitive(const char * pszText, const char * pszFind)
   {

      for (; *pszText; pszText++)
      {

         auto p = pszText;

         auto q = pszFind;

         while (*p && *q && (*p | 0x20) == (*q | 0x20))
         {

            p++;

            q++;

         }

         if (!*q)
         {

            return true;

         }

      }

      return false;

   }


   ::string without_class_prefix(const char * pszName)
   {

      for (auto pszPrefix : { "class ", "struct " })
      {

         if (::strncmp(pszName, pszPrefix, ::strlen(pszPrefix)) == 0)
         {

            return pszName + ::strlen(pszPrefix);

         }

      }

      return pszName;

   }


   // The framework queue's first record, taken or looked at; false while a get is in progress on it.
   bool peek_queued_message(::message_queue * pqueue, ::MESSAGE & message, bool bRemove)
   {

      ::critical_section_lock lock(&pqueue->m_pcriticalsectionQueue);

      if (pqueue->m_bInUse || pqueue->m_messagea.is_empty())
      {

         return false;

      }

      message = pqueue->m_messagea.first();

      if (bRemove)
      {

         pqueue->m_messagea.erase(0);

      }

      return true;

   }


   // The object a system record carries goes back to its poster's last reference.
   void release_posted_object(const ::MESSAGE & message)
   {

      if (message.m_emessage == ::e_message_system_id)
      {

         ::posted_object_table::take(message.m_lparam);

      }

   }


   ::string class_name(::particle * pparticle)
   {

      return without_class_prefix(pparticle->type_name());

   }


   // The thread's hook sees every failure but an exit; what the hook throws stays here, so the
   // loop goes on.
   void report_exception_of_message(::thread * pthread, const ::exception & exception, ::message::message * pmessage)
   {

      if (dynamic_cast < const ::exit_exception * >(&exception))
      {

         return;

      }

      try
      {

         pthread->report_thread_exception(exception, pmessage);

      }
      catch (const ::exception & exceptionReport)
      {

         ::trace_statement statement(pthread);

         statement.m_etracelevel = ::e_trace_level_error;

         statement << "thread::report_thread_exception : " << exceptionReport.m_strMessage;

      }
      catch (...)
      {

      }

   }


} // namespace


thread::thread()
{

   ::new_critical_section(&m_pcriticalsectionThread);

   m_eflagTask |= e_task_flag_has_message_loop | e_task_flag_keep_looping;

   m_eflagTask &= ~0x6ull;

   m_timeTimeOut = { 300, 0 };

   m_estatus = ::e_status(4LL);

}


thread::~thread()
{

   ::delete_critical_section(m_pcriticalsectionThread);

}


void thread::initialize(::particle * pparticleContext)
{

   ::task::initialize(pparticleContext);

   if (auto pthreadApplication = dynamic_cast < ::thread * > (m_pcontext))
   {

      m_uchApplicationFlag = pthreadApplication->m_uchApplicationFlag;

   }

   auto ptaskCurrent = ::current_task();

   if (ptaskCurrent && (ptaskCurrent->m_eflagTask & e_task_flag_inherited))
   {

      m_eflagTask |= e_task_flag_inherited;

   }
   else
   {

      m_eflagTask &= ~e_task_flag_inherited;

   }

}


void thread::destroy_if_finishing(::particle * pparticle)
{

   if (::is_null(pparticle))
   {

      throw ::exception(::error_bad_argument, "thread::destroy_if_finishing: null");

   }

   ::critical_section_lock lock(&m_pcriticalsectionThread);

   if (has_flag(::e_flag_finishing))
   {

      finalize();

   }

}


void * thread::get_os_handle()
{

   return m_hThread;

}


unsigned long long thread::get_os_thread_id()
{

   return m_uThreadId;

}


void * thread::get_os_data()
{

   return get_os_handle();

}


bool thread::is_flag_set()
{

   return m_bFlagSet;

}


long long thread::get_quantum_data()
{

   return m_estatus.m_estatus;

}


void thread::default_message_result(::message::message * pmessage)
{

   if (pmessage->m_emessage == 1)
   {

      pmessage->m_lresult = -1;

   }
   else if (pmessage->m_emessage == 15)
   {

      pmessage->m_lresult = 0;

   }

}


::task_pool * thread::get_task_pool()
{

   ::critical_section_lock lock(&m_pcriticalsectionThread);

   if (!m_ptaskpool)
   {

      ::create_task_pool(this, m_ptaskpool);

   }

   return m_ptaskpool;

}


void thread::touch_time_stamp(long long, long long, long long)
{

   m_timeStamp = ::veru::time::now();

}


bool thread::is_time_stamp_fresh()
{

   return ::veru::time::now() - m_timeStamp < m_timeTimeOut;

}


void thread::create_thread(bool bNoWait, const ::task_start_attributes & attributes)
{

   clear_flag(::e_flag_finishing);

   if (m_hThread)
   {

      throw ::exception(::error_bad_argument, "thread::create_thread: the thread runs already");

   }

   ::task::create_thread(bNoWait, attributes);

}


void thread::init_thread()
{

   ::task::init_thread();

   if (m_eflagTask & e_task_flag_has_message_loop)
   {

      ::os_thread_message::create_queue();

   }

}


void thread::release_held_objects()
{

   ::synchronous_lock lock(m_psync.m_p);

   lock.lock();

   if (m_pobjectaHeld)
   {

      m_pobjectaHeld->erase_all();

   }

}


void thread::term_thread()
{

   release_held_objects();

   if (auto pcounter = m_pcounter)
   {

      m_pcounter = nullptr;

      pcounter->on_share_finished();

   }

   {

      ::critical_section_lock lock(&m_pcriticalsectionThread);

      for (auto & phappening : m_happeningaWaiter)
      {

         phappening->set_happening();

      }

      if (m_phappeningWake)
      {

         m_phappeningWake->set_happening();

         m_phappeningWake.release();

      }

   }

   try
   {

      clear_dispatchers();

   }
   catch (...)
   {

   }

   try
   {

      release_signals();

   }
   catch (...)
   {

   }

   close_posts();

   ::os_thread_message::destroy_queue();

   ::task::term_thread();

}


bool thread::run()
{

   set_flag(e_flag_running);

   if (!m_procedure.is_set() || m_procedure.m_pbase.m_pparticle == (::subparticle *) this)
   {

      return ::task::run();

   }

   // The task's body has run the procedure already; running it here again would do its work twice.
   set_thread_name(without_class_prefix(::demangled_type_name(typeid(*m_procedure.m_pbase.m_p))));

   clear_flag(e_flag_running);

   return true;

}


bool thread::task_iteration()
{

   if (!is_current_task())
   {

      throw ::exception(::error_wrong_state, "thread::task_iteration: not on the thread");

   }

   repost_pending_messages();

   return ::task::task_iteration();

}


void thread::repost_pending_messages()
{

   ::critical_section_lock lock(&m_pcriticalsectionThread);

   ::array_non_particle < ::MESSAGE > messageaFailed;

   for (auto & message : m_messageaPending)
   {

      if (!::os_thread_message::post(m_uThreadId, message.m_emessage, message.m_wparam, message.m_lparam))
      {

         messageaFailed.add(message);

      }

   }

   m_messageaPending = messageaFailed;

}


void thread::close_posts()
{

   ::array_non_particle < ::MESSAGE > messageaPending;

   {

      ::critical_section_lock lock(&m_pcriticalsectionThread);

      m_bPostsClosed = true;

      messageaPending = m_messageaPending;

      m_messageaPending.free_all();

   }

   // Released outside the lock: an object's end may post again.
   for (auto & messagePending : messageaPending)
   {

      release_posted_object(messagePending);

   }

   ::MESSAGE message;

   if (auto pqueue = m_pmessagequeue)
   {

      while (peek_queued_message(pqueue, message, true))
      {

         release_posted_object(message);

      }

   }

   while (::os_thread_message::peek(message, true))
   {

      release_posted_object(message);

   }

}


bool thread::pump_available_messages()
{

   // A queue that others fill as fast as it empties must not hold the pass for good: after
   // one slice the pass ends (requests, procedures and finishing get their turn), and a
   // kick brings the loop back at once for the rest.
   constexpr ::veru::time timeSlice { 0, 100'000'000 };

   bool bContinue = true;

   auto timeStart = ::veru::time::now();

   while (defer_pump_message(bContinue))
   {

      if (!(timeStart.elapsed() < timeSlice))
      {

         ::os_thread_message::post(m_uThreadId, ::e_message_kick_idle_id, 0, 0);

         break;

      }

   }

   update_happening();

   return bContinue;

}


bool thread::has_queued_work()
{

   if (::task::has_queued_work())
   {

      return true;

   }

   auto pqueue = m_pmessagequeue;

   if (!pqueue)
   {

      return false;

   }

   ::critical_section_lock lock(&pqueue->m_pcriticalsectionQueue);

   return pqueue->m_messagea.has_element();

}


bool thread::task_get_run()
{

   if ((m_eflagTask & e_task_flag_has_message_loop) && m_pmessagequeue)
   {

      ::critical_section_lock lock(&m_pmessagequeue->m_pcriticalsectionQueue);

      if (m_pmessagequeue->m_messagea.has_element())
      {

         return true;

      }

   }

   return ::task::task_get_run();

}


void thread::post_empty_message()
{

   post_message(0, 0, 0);

}


// A counted copy taken under the thread's lock: another thread asking to finish or to kick
// the loop may race the end of the thread, which lets the queue go.
::pointer < ::message_queue > thread::held_message_queue()
{

   ::critical_section_lock lock(&m_pcriticalsectionThread);

   return m_pmessagequeue;

}


::message_queue * thread::get_message_queue()
{

   ::critical_section_lock lock(&m_pcriticalsectionThread);

   if (has_flag(::e_flag_finishing))
   {

      m_pmessagequeue.release();

      return nullptr;

   }

   if (m_pmessagequeue)
   {

      return m_pmessagequeue;

   }

   if (m_iThreadSerial == 0)
   {

      return nullptr;

   }

   m_pmessagequeue = ::process_task_message_queue()->get_message_queue(m_iThreadSerial);

   if (m_pmessagequeue->m_bQuit)
   {

      ::trace_statement statement(this);

      statement << "WHAT?!?!WHAT?!?!WHAT?!?!BornQuitting?!?!";

   }

   return m_pmessagequeue;

}


bool thread::get_message()
{

   // After the quit another get would block for good.
   if (m_message.m_emessage == ::e_message_quit_id)
   {

      return false;

   }

   ::MESSAGE message;

   get_message(message);

   m_message = message;

   return true;

}


void thread::get_message(::MESSAGE & message)
{

   if (auto pqueue = m_pmessagequeue)
   {

      ::MESSAGE messageQueued;

      if (peek_queued_message(pqueue, messageQueued, true))
      {

         message = messageQueued;

         // Only the quit ends the thread; any other record is the answer.
         if (messageQueued.m_emessage == ::e_message_quit_id)
         {

            set_flag(::e_flag_finishing);

         }

         return;

      }

   }

   if (!m_hThread)
   {

      return;

   }

   if (has_flag(::e_flag_finishing))
   {

      while (!::os_thread_message::wait_input(100))
      {

         if (is_not_running())
         {

            return;

         }

      }

   }

   ::MESSAGE messageGot;

   auto iResult = ::os_thread_message::get(messageGot);

   if (iResult < 0)
   {

      auto uError = ::os_thread_message::last_error();

      trace_information_format("Last Error : %u\n", uError);

      throw ::exception(::error_failed, "thread::get_message");

   }

   if (iResult == 0)
   {

      ::trace_statement statement(this);

      statement << "GetMessage returned 0";

      messageGot.m_emessage = ::e_message_quit_id;

   }
   else if (messageGot.m_emessage == ::e_message_quit_id)
   {

      ::trace_statement statement(this);

      statement << "e_message_quit";

   }
   else if (messageGot.m_emessage == e_message_destroy_window_id)
   {

      ::trace_statement statement(this);

      statement << "e_message_destroy_window";

   }

   message = messageGot;

}


bool thread::peek_message(::MESSAGE & message, bool bRemove)
{

   if (auto pqueue = m_pmessagequeue)
   {

      ::critical_section_lock lock(&pqueue->m_pcriticalsectionQueue);

      if (pqueue->m_bInUse)
      {

         return false;

      }

      if (peek_queued_message(pqueue, message, bRemove))
      {

         return true;

      }

   }

   if (!m_hThread)
   {

      return false;

   }

   return ::os_thread_message::peek(message, bRemove);

}


bool thread::peek_message(void *, void *, unsigned int, unsigned int, unsigned int)
{

   ::MESSAGE message;

   return peek_message(message, false);

}


bool thread::defer_pump_message(bool & bContinue)
{

   if (!peek_message(m_message, true))
   {

      return false;

   }

   if (m_message.m_emessage != ::e_message_quit_id)
   {

      pump_message();

      return true;

   }

   ::trace_statement statement(this);

   statement << "\n\n\nthread::defer_pump_message (1) quitting (wm_quit? {PeekMessage->message : " << "1" << "!}) : "
      << class_name(this) << " (" << ::current_thread_serial() << ")\n\n\n";

   bContinue = false;

   return false;

}


bool thread::pump_message()
{

   return call_in_barrier(&thread::pump_current_message);

}


bool thread::call_in_barrier(bool (thread:: * pfunction)())
{

   try
   {

      return (this->*pfunction)();

   }
   catch (const ::exception & exception)
   {

      handle_exception(exception);

   }
   catch (...)
   {

   }

   return false;

}


::pointer < ::message::message > thread::create_current_message()
{

   return create_message_from_os_message(m_message.m_hwnd, (::enum_message) m_message.m_emessage, m_message.m_wparam, m_message.m_lparam);

}


bool thread::pump_current_message()
{

   if (m_message.m_hwnd)
   {

      ::os_thread_message::translate_and_dispatch(m_message);

      return true;

   }

   // Without a window a timer could name any procedure: the framework sets no thread timers.
   if (m_message.m_emessage == e_message_timer_id)
   {

      return true;

   }

   if (m_message.m_emessage == e_message_system_id)
   {

      return pump_system_message();

   }

   if (m_iPumpNotPermitted != 0)
   {

      ::trace_statement statement(this);

      statement.m_etracelevel = ::e_trace_level_error;

      statement << "Error: thread::pump_message called when not permitted.";

   }

   if (m_message.m_emessage == ::e_message_kick_idle_id)
   {

      return true;

   }

   auto pmessage = create_current_message();

   if (pmessage)
   {

      dispatch_message(pmessage);

   }

   return true;

}


bool thread::pump_system_message()
{

   // Only objects this process posted are live in the table; other tokens are dropped.
   auto pparticle = ::posted_object_table::take(m_message.m_lparam);

   m_message.m_lparam = 0;

   if (!pparticle)
   {

      return true;

   }

   switch (m_message.m_wparam)
   {
   case e_system_message_request:
   {

      auto prequest = dynamic_cast < ::request * >(pparticle.m_p);

      if (!prequest)
      {

         return true;

      }

      on_request_message(prequest);

      return false;

   }
   case e_system_message_send:
   {

      auto psend = dynamic_cast < ::send_thread_message * >(pparticle.m_p);

      if (!psend)
      {

         return true;

      }

      m_message = psend->m_message;

      pump_message();

      psend->m_happeningDone.set_happening();

      return true;

   }
   case e_system_message_procedure:
   {

      auto psubparticle = dynamic_cast < ::subparticle * >(pparticle.m_p);

      if (psubparticle)
      {

         psubparticle->call(0, 0, 0);

      }

      return true;

   }
   default:
      return true;
   }

}


bool thread::dispatch_message(::message::message * pmessage)
{

   return process_thread_message(pmessage);

}


bool thread::process_thread_message(::message::message * pmessage)
{

   try
   {

      process_message(pmessage);

      return true;

   }
   catch (const ::exception & exception)
   {

      report_exception_of_message(this, exception, pmessage);

      handle_exception(exception);

   }
   catch (...)
   {

      ::trace_statement statement(this);

      statement << "application::process_thread_message : ::extended::status processing application thread message (...)";

   }

   return false;

}


bool thread::route_current_message()
{

   return call_in_barrier(&thread::route_current_message_unguarded);

}


bool thread::route_current_message_unguarded()
{

   auto pmessage = create_current_message();

   if (pmessage)
   {

      route_message(pmessage);

   }

   return true;

}


void thread::process_message_objects()
{

   while (true)
   {

      ::pointer < ::message::message > pmessage;

      {

         ::critical_section_lock lock(&m_pcriticalsectionThread);

         if (m_messagea.is_empty())
         {

            return;

         }

         pmessage = m_messagea.first();

         auto emessage = pmessage->m_emessage;

         if (!m_emessageaSimilar.contains(emessage))
         {

            m_messagea.erase_at(0);

         }
         else
         {

            // Collapsed: every queued object of the id leaves, the first is dispatched.
            for (::collection::index i = m_messagea.get_upper_bound(); i >= 0; i--)
            {

               if (m_messagea[i]->m_emessage == emessage)
               {

                  m_messagea.erase_at(i);

               }

            }

         }

      }

      ::channel * pchannel = pmessage->m_pchannelRouting ? (::channel *) pmessage->m_pchannelRouting : (::channel *) this;

      pchannel->process_message(pmessage);

   }

}


void thread::process_message(::message::message * pmessage)
{

   on_thread_message(pmessage);

   route_message(pmessage);

}


void thread::on_thread_message(::message::message *)
{

}


namespace
{


   void relay_to_thread(::particle * pparticleTarget, ::message::message * pmessage)
   {

      auto pthread = dynamic_cast < ::thread * > (pparticleTarget);

      if (!pthread)
      {

         return;

      }

      try
      {

         pthread->on_thread_message(pmessage);

      }
      catch (...)
      {

         // The target's failure is its own: the relaying thread goes on.

      }

   }


} // namespace


void thread::relay_to_application(::message::message * pmessage)
{

   relay_to_thread(m_pcontext, pmessage);

}


void thread::relay_to_session(::message::message * pmessage)
{

   relay_to_thread(m_pcontext ? m_pcontext->m_pparticleContextOwner : nullptr, pmessage);

}


void thread::relay_to_system(::message::message * pmessage)
{

   relay_to_thread(::process_platform, pmessage);

}


void thread::relay_to_application(long long iA, long long iB)
{

   auto pthread = dynamic_cast < ::thread * > (m_pcontext);

   // An application's own context is itself: forwarding there again would never end.
   if (!pthread || pthread == this)
   {

      return;

   }

   pthread->relay_to_application(iA, iB);

}


void thread::on_request_message(::request * prequest)
{

   m_prequest = prequest;

   on_request(prequest);

}


bool thread::is_not_paint_or_systimer()
{

   return m_message.m_emessage != e_message_paint_id && m_message.m_emessage != e_message_systimer_id;

}


bool thread::is_not_paint_or_systimer(::message::message * pmessage)
{

   if (!pmessage)
   {

      return false;

   }

   return pmessage->m_emessage != e_message_paint_id && pmessage->m_emessage != e_message_systimer_id;

}


void thread::report_thread_exception(const ::exception &, ::message::message * pmessage)
{

   if (!pmessage)
   {

      return;

   }

   default_message_result(pmessage);

}


void thread::handle_exception(const ::exception & exception)
{

   if (dynamic_cast < const ::exit_exception * >(&exception))
   {

      throw;

   }

   show_exception_message_box(exception, "thread::pump_message");

}


void thread::trace_quit_post()
{

   auto strName = class_name(this);

   if (contains_case_insensitive(strName.c_str(), "::application"))
   {

      {

         ::trace_statement statement(this);

         statement << "application_shouldn't_run?";

      }

      if (!task_get_run())
      {

         ::trace_statement statement(this);

         statement << "application_shouldn't_run?";

      }

      return;

   }

   if ((contains_case_insensitive(strName.c_str(), "session") || contains_case_insensitive(strName.c_str(), "system")) && !task_get_run())
   {

      ::trace_statement statement(this);

      statement << "session_shouldn't_run?";

   }

}


void thread::post_message(unsigned int uMessage, unsigned long long wparam, long long lparam)
{

   if (uMessage == e_message_close_id || uMessage == e_message_branch_id)
   {

      ::trace_statement statement(this);

      statement << (uMessage == e_message_close_id ? "thread::post_message e_message_close" : "thread::post_message e_message_branch");

   }

   if (m_hThread && (m_eflagTask & e_task_flag_has_message_loop))
   {

      if (uMessage == ::e_message_quit_id)
      {

         trace_quit_post();

      }

      if (::os_thread_message::post(m_uThreadId, uMessage, wparam, lparam))
      {

         return;

      }

      ::MESSAGE message;

      message.m_emessage = uMessage;
      message.m_wparam = wparam;
      message.m_lparam = lparam;

      ::critical_section_lock lock(&m_pcriticalsectionThread);

      m_messageaPending.add(message);

      return;

   }

   ::pointer < ::message_queue > pqueue;

   {

      // A counted copy taken under the thread's lock: another thread may be ending this one,
      // which lets the queue go.
      ::critical_section_lock lock(&m_pcriticalsectionThread);

      pqueue = get_message_queue();

   }

   if (pqueue)
   {

      pqueue->post_message(uMessage, wparam, lparam);

      get_happening()->set_happening();

      return;

   }

   if (has_running_thread())
   {

      throw ::exception(::error_wrong_state, "thread::post_message: no message queue");

   }

   // A thread that has ended never runs it: kept, the post would hold the thread forever.
   if (has_flag(::e_flag_finalized))
   {

      return;

   }

   post_procedure(::procedure(::pointer < ::subparticle >::adopt(new deferred_post(this, uMessage, wparam, lparam))));

}


void thread::post_object(unsigned int uMessage, unsigned long long wparam, ::particle * pparticle)
{

   auto iToken = ::posted_object_table::add(pparticle);

   post_message(uMessage, wparam, iToken);

   bool bClosed = false;

   {

      ::critical_section_lock lock(&m_pcriticalsectionThread);

      bClosed = m_bPostsClosed;

   }

   // Closed after the post: its record may have missed the last drain, so the object comes back here.
   if (bClosed)
   {

      ::posted_object_table::take(iToken);

   }

}


void thread::post_message_object(::message::message * pmessage)
{

   if (!pmessage)
   {

      throw ::exception(::error_bad_argument, "thread::post_message_object: null message");

   }

   ::critical_section_lock lock(&m_pcriticalsectionThread);

   m_messagea.add(pmessage);

   kick_idle();

}


bool thread::send_object(unsigned int uMessage, unsigned long long wparam, ::particle * pparticle, const ::veru::time & timeTimeout)
{

   if (!m_hThread || !task_get_run())
   {

      throw ::exception(::error_exception);

   }

   auto iToken = ::posted_object_table::add(pparticle);

   if (send_message(uMessage, wparam, iToken, timeTimeout))
   {

      return true;

   }

   // Never dispatched: the reference given with it comes back.
   ::posted_object_table::take(iToken);

   return false;

}


bool thread::send_message(unsigned int uMessage, unsigned long long wparam, long long lparam, const ::veru::time & timeTimeout)
{

   ::MESSAGE message;

   message.m_emessage = uMessage;
   message.m_wparam = wparam;
   message.m_lparam = lparam;

   // The thread's own pump could not run it before the wait ends.
   if (is_current_task())
   {

      auto messageSaved = m_message;

      m_message = message;

      pump_message();

      m_message = messageSaved;

      return true;

   }

   auto psend = ::pointer < ::send_thread_message >::adopt(new ::send_thread_message);

   psend->m_message = message;

   auto iToken = ::posted_object_table::add(psend);

   post_message(e_message_system_id, e_system_message_send, iToken);

   if (psend->m_happeningDone._timed_wait(timeTimeout))
   {

      return true;

   }

   // Not taken yet: the post is withdrawn, so a late pump drops it.
   ::posted_object_table::take(iToken);

   return false;

}


void thread::post_quit()
{

   if (!has_running_thread())
   {

      return;

   }

   try
   {

      if (auto pqueue = held_message_queue())
      {

         pqueue->post_message(::e_message_quit_id, 0, 0);

      }

      if (has_running_thread() && (m_eflagTask & e_task_flag_has_message_loop))
      {

         post_message(::e_message_quit_id, 0, 0);

      }

   }
   catch (...)
   {

   }

   try
   {

      ::critical_section_lock lock(&m_pcriticalsectionThread);

      auto phappeningWake = m_phappeningWake;

      if (phappeningWake)
      {

         phappeningWake->set_happening();

      }

   }
   catch (...)
   {

   }

}


bool thread::post_quit_message(int iExitCode)
{

   ::os_thread_message::post_quit(iExitCode);

   return true;

}


void thread::kick_idle()
{

   if (!has_running_thread())
   {

      return;

   }

   try
   {

      if (auto pqueue = held_message_queue())
      {

         pqueue->kick_idle();

         return;

      }

      ::os_thread_message::post(m_uThreadId, ::e_message_kick_idle_id, 0, 0);

   }
   catch (...)
   {

   }

}


bool thread::SetThreadPriority(int iPriority)
{

   bool bSet = ::set_thread_priority(m_hThread, iPriority);

   if (!bSet)
   {

      ::trace_statement statement(this);

      statement << "thread::SetThreadPriority LastError = " << ::operating_system::last_error_message(::os_thread_message::last_error());

   }

   m_iPriority = ::get_thread_priority(m_hThread);

   return bSet;

}


void thread::set_thread_affinity_mask()
{

   ::task::set_thread_affinity_mask();

   if (m_iPriority != 50)
   {

      SetThreadPriority(m_iPriority);

   }

}


long long thread::finalize()
{

   {

      ::critical_section_lock lock(&m_pcriticalsectionThread);

      m_messagea.clear();

      m_happeningaWaiter.clear();

      m_emessageaSimilar.clear();

      m_prequest.release();

   }

   m_ptaskpool.release();

   m_pobjectaHeld.release();

   m_psync.release();

   ::pointer < ::message_queue > pqueue;

   {

      ::critical_section_lock lock(&m_pcriticalsectionThread);

      pqueue = m_pmessagequeue;

      m_pmessagequeue.release();

   }

   if (pqueue)
   {

      pqueue->finalize();

   }

   release_signals();

   auto iFinalized = ::task::finalize();

   finalize_channel();

   return iFinalized;

}
