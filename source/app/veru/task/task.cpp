#include "veru/task/task.h"
#include "veru/task/current_task.h"
#include "veru/task/exception_translator.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/task/message_queue.h"
#include "veru/task/os_thread.h"
#include "veru/task/task_handler.h"
#include "veru/task/task_start_attributes.h"
#include "veru/task/thread_map.h"
#include "veru/task/thread_record.h"
#include "veru/task/waiting_call_base.h"
#include "veru/task/wake_section.h"
#include "veru/task/thread_attributes/thread_description.h"
#include "veru/atom/type_name.h"
#include "veru/datetime/sleep.h"
#include "veru/exception/exception.h"
#include "veru/exception/exit_exception.h"
#include "veru/exception/interface_only.h"
#include "veru/heap/critical_section.h"
#include "veru/message_box/message_box.h"
#include "veru/platform/application.h"
#include "veru/platform/platform.h"
#include "veru/sequence/sequence.h"
#include "veru/object/critical_section_lock.h"
#include "veru/synchronization/happening.h"
#include "veru/thread/thread.h"
#include "veru/veru/veru.h"

#include <atomic>
#include <cctype>
#include <cstring>
#include <exception>
#include <utility>


namespace
{


   constexpr ::veru::time ITERATION_SLICE{ 0, 100'000'000 };
   constexpr ::veru::time DEFAULT_CALL_TIMEOUT{ 15, 0 };
   constexpr unsigned int WAKE_MASK_ALL_INPUT = 0x1CFF;
   constexpr ::enum_status error_task_stopped = ::failure_status(0x3A);


   unsigned int task_thread_routine(void * pParameter)
   {

      // Takes over the reference the creator passed with the start record.
      auto ptaskhandler = ::pointer < ::task_handler >::adopt((::task_handler *) pParameter);

      ptaskhandler->run_task();

      return 0;

   }


   bool is_reserved_task_name(const ::atom & atom)
   {

      auto str = atom.as_string();

      return str == "task" || str == "thread";

   }


   ::string procedure_type_name(const ::procedure & procedure)
   {

      auto psz = ::demangled_type_name(typeid(*procedure.m_pbase.m_p));

      for (auto pszPrefix : { "class ", "struct " })
      {

         if (::strncmp(psz, pszPrefix, ::strlen(pszPrefix)) == 0)
         {

            return psz + ::strlen(pszPrefix);

         }

      }

      return psz;

   }


   // What a sent procedure leaves for its sender, kept alive by both sides.
   // A sequence sets its own happening: then the state has none.
   class send_state :
      virtual public ::particle
   {
   public:


      ::pointer < ::happening > m_phappening;
      // The raised exception itself: rethrown on the sender, it keeps its class.
      std::exception_ptr m_pexception;
      // Set once the body wrote its last: before that the sender leaves the exception alone.
      std::atomic_bool m_bEnded{false};


   };


   // Runs the procedure on the task's thread, keeps what it raised, then sets the happening.
   class send_body :
      virtual public ::subparticle
   {
   public:


      ::procedure m_procedure;
      ::pointer < send_state > m_psendstate;


      send_body(const ::procedure & procedure, send_state * psendstate) :
         m_procedure(procedure),
         m_psendstate(psendstate)
      {

      }


      void call(long long, long long, long long) override
      {

         try
         {

            m_procedure();

         }
         catch (const ::exception &)
         {

            m_psendstate->m_pexception = std::current_exception();

         }
         catch (...)
         {

            m_psendstate->m_pexception = std::make_exception_ptr(::exception(::error_exception));

         }

         m_psendstate->m_bEnded.store(true, std::memory_order_release);

         if (m_psendstate->m_phappening)
         {

            m_psendstate->m_phappening->set_happening();

         }

      }


   };


   class kick_body :
      virtual public ::subparticle
   {
   public:


      void call(long long, long long, long long) override
      {

      }


   };


   ::pointer < send_state > new_send_state(::particle * pparticleContext, bool bHappening = true)
   {

      auto psendstate = ::pointer < send_state >::adopt(new send_state);

      if (bHappening)
      {

         psendstate->m_phappening = ::pointer < ::manual_reset_happening >::initialize_new(pparticleContext, new ::manual_reset_happening);

      }

      return psendstate;

   }


   // The sequence's completion happening, made when it has none.
   ::pointer < ::happening > sequence_happening(::sequence * psequence, ::particle * pparticleContext)
   {

      if (!psequence->m_phappening)
      {

         psequence->m_phappening = ::pointer < ::manual_reset_happening >::initialize_new(pparticleContext, new ::manual_reset_happening);

      }

      return psequence->m_phappening;

   }


   // Taken out, the exception is freed on the sender's thread whichever side lets the state go last.
   void rethrow_sent_exception(send_state * psendstate)
   {

      if (!psendstate->m_bEnded.load(std::memory_order_acquire))
      {

         return;

      }

      if (auto pexception = std::exchange(psendstate->m_pexception, nullptr))
      {

         std::rethrow_exception(pexception);

      }

   }


   ::procedure new_send_procedure(const ::procedure & procedure, send_state * psendstate)
   {

      return ::procedure(::pointer < ::subparticle >::adopt(new send_body(procedure, psendstate)));

   }


   // A context that is itself a task (an application, a session) keeps it as its own task:
   // the system holds that one. Any other task goes to the current task, else to its context.
   ::object * default_parent(::task * ptask)
   {

      if (ptask->m_pcontext && dynamic_cast < ::task * >(ptask->m_pcontext) == ptask)
      {

         return dynamic_cast < ::object * >(::process_platform);

      }

      if (auto ptaskCurrent = ::current_task())
      {

         return ptaskCurrent;

      }

      return dynamic_cast < ::object * >(ptask->m_pcontext);

   }


   // A task whose thread ended, or never started, leaves its parent's children.
   void leave_parent(::task * ptask)
   {

      ::pointer < ::object > pobjectParent = ptask->m_pobjectParent;

      if (!pobjectParent || pobjectParent.m_p == ptask)
      {

         return;

      }

      try
      {

         pobjectParent->erase_child(ptask, nullptr);

      }
      catch (...)
      {

      }

   }


} // namespace


task::task()
{

}


task::~task() = default;


void task::set_thread_affinity_mask()
{

   if (m_uAffinityMask == 0)
   {

      return;

   }

   if (!::os_thread::set_affinity_mask(m_hThread, (unsigned int) m_uAffinityMask))
   {

      trace_information_format("failed to set thread affinity mask");

   }

}


void task::register_thread()
{

   m_iThreadSerial = ::current_thread_serial();

   m_uThreadId = ::os_thread::current_id();

   if (!m_hThread)
   {

      m_hThread = ::os_thread::current_handle();

   }

   if (m_iThreadSerial != ::current_thread_serial())
   {

      throw ::exception(::error_wrong_state, "register_thread: another thread's serial");

   }

   ::set_current_task(this);

   auto pcriticalsection = ::thread_map::critical_section();

   ::critical_section_lock lock(&pcriticalsection);

   auto & record = ::thread_map::find_or_insert(m_iThreadSerial);

   record.m_ptask = this;

   record.m_hThread = m_hThread;

   record.m_uThreadId = m_uThreadId;

}


void task::unregister_thread()
{

   ::thread_map::unregister_thread(this);

}


bool task::has_queued_work()
{

   ::critical_section_lock lock(&m_pcriticalsectionHandler);

   return has_pending_request() || m_procedurea.has_element() || m_ehappeninga.has_element();

}


bool task::take_posted_procedure()
{

   ::critical_section_lock lock(&m_pcriticalsectionHandler);

   ::procedure procedure;

   while (m_procedurea.pop_head(procedure))
   {

      reset_happening_when_idle();

      if (procedure.is_set())
      {

         m_procedurelist.add_tail(procedure);

         return true;

      }

   }

   return false;

}


int task::pop_happening()
{

   ::critical_section_lock lock(&m_pcriticalsectionHandler);

   if (m_ehappeninga.is_empty())
   {

      return e_happening_none;

   }

   auto iHappening = m_ehappeninga.pick_first();

   reset_happening_when_idle();

   return iHappening;

}


::pointer < ::particle > task::attached_particle()
{

   return m_pparticleAttached;

}


::pointer < ::particle > & task::set_attached_particle(::particle * pparticle)
{

   m_pparticleAttached = pparticle;

   return m_pparticleAttached;

}


bool task::is_current_task()
{

   return m_iThreadSerial != 0 && ::current_thread_serial() == m_iThreadSerial;

}


bool task::set_thread_name(const ::string & strName)
{

   // Any thread may rename a task while another reads its names.
   ::critical_section_lock lock(&m_pcriticalsectionHandler);

   m_strThreadName = strName;

   if (m_strTaskName.is_empty() && !strName.is_empty())
   {

      m_strTaskName = strName;

   }

   if (m_hThread)
   {

      ::set_thread_description(m_hThread, strName);

   }

   return true;

}


::pointer < ::particle > task::held_particle()
{

   return m_pparticleHeld;

}


void task::run_posted_procedures()
{

   while (take_posted_procedure())
   {

      try
      {

         m_procedurelist.last_node()->m_element();

      }
      catch (...)
      {

      }

      m_procedurelist.erase_tail();

   }

}


void task::on_before_create_thread()
{

}


bool task::compose_task_name(::string & strName)
{

   ::critical_section_lock lock(&m_pcriticalsectionHandler);

   strName = m_strTaskName.is_empty() ? ::string(type_name()) : m_strTaskName;

   return true;

}


void task::post_happening(int iHappening)
{

   ::critical_section_lock lock(&m_pcriticalsectionHandler);

   m_ehappeninga.add(iHappening);

   get_happening()->set_happening();

}


bool task::on_happening(int iHappening)
{

   return iHappening != e_happening_finish;

}


::pointer < ::exception_translator > task::create_exception_translator()
{

   auto pfactory = factory_map();

   if (pfactory && ::factory::has_item(pfactory->get_item(::factory::key_of < ::exception_translator >())))
   {

      ::pointer < ::exception_translator > ptranslator;

      ::factory::__øconstruct(this, pfactory, ptranslator);

      if (ptranslator)
      {

         return ptranslator;

      }

   }

   return ::pointer < ::exception_translator >::initialize_new(this, new ::exception_translator);

}


void task::init_thread()
{

   m_estatus = ::success;

   set_flag(e_flag_running);

   register_thread();

   initialize_synchronization();

   if (!m_pexceptiontranslator)
   {

      m_pexceptiontranslator = create_exception_translator();

   }

   m_pexceptiontranslator->attach();

   try
   {

      set_thread_affinity_mask();

   }
   catch (...)
   {

   }

   ::string strThreadName;

   {

      ::critical_section_lock lock(&m_pcriticalsectionHandler);

      strThreadName = m_strThreadName;

   }

   if (!strThreadName.is_empty())
   {

      ::set_thread_description(m_hThread, strThreadName);

   }

}


void task::thread_proc()
{

   {

      // Waits until create_thread has stored the thread's handle and id.
      ::critical_section_lock lock(&m_pcriticalsectionHandler);

   }

   ::os_thread::set_locale_utf8();

   try
   {

      init_thread();

   }
   catch (...)
   {

      // A failed start lets go of what the task holds and leaves no record, and only then
      // releases a creator waiting for it; the end steps of what never started do not run.
      m_estatus = ::error_failed;

      auto phappeningInitialization = m_phappeningInitialization;

      clear_flag(e_flag_running);

      try
      {

         task::term_thread();

      }
      catch (...)
      {

      }

      if (phappeningInitialization)
      {

         phappeningInitialization->set_happening();

      }

      return;

   }

   try
   {

      main();

   }
   catch (::exit_exception & exitexception)
   {

      trace_error_format("Exit Exception reached task procedure (1)");

      exitexception.finish(this);

   }
   catch (const ::exception & exception)
   {

      trace_error_format("Exception reached task procedure : %s", exception.status_message().c_str());

   }
   catch (...)
   {

      trace_error_format("Exception reached task procedure (...)");

   }

   try
   {

      term_thread();

   }
   catch (...)
   {

   }

}


void task::term_thread()
{

   bool bRegistered = false;

   {

      auto pcriticalsection = ::thread_map::critical_section();

      ::critical_section_lock lock(&pcriticalsection);

      auto precord = ::thread_map::find(m_iThreadSerial);

      // A start that failed early ends here too, before it took a record.
      bRegistered = precord && precord->m_ptask.m_p == this;

      if (precord && precord->m_pmessagequeue)
      {

         ::critical_section_lock lockQueue(&precord->m_pmessagequeue->m_pcriticalsectionQueue);

         precord->m_pmessagequeue->m_messagea.clear();

      }

   }

   if (bRegistered)
   {

      unregister_thread();

   }

   leave_parent(this);

   finalize();

   // Cleared so that the task can be started again.
   m_iThreadSerial = 0;

   m_hThread = nullptr;

   m_uThreadId = 0;

   ::set_current_task(nullptr);

}


void task::notify_thread_started()
{

   trace_thread_start();

   if (m_phappeningInitialization)
   {

      m_phappeningInitialization->set_happening();

   }

}


bool task::peek_message(void * pmessage, void * hwnd, unsigned int uFilterMin, unsigned int uFilterMax, unsigned int uRemove)
{

   throw ::interface_only("tasks don't have message queue, threads do (3)");

}


void task::defer_set_parent()
{

   if (m_pobjectParent || dynamic_cast < ::task * >(::process_platform) == this)
   {

      return;

   }

   auto pobjectParent = ::default_parent(this);

   // No parent found: the task starts without one, as long as the contexts of this layer
   // are not objects that could hold it.
   if (!pobjectParent || pobjectParent == this)
   {

      return;

   }

   pobjectParent->add_task(this);

}


void task::create_thread(bool bNoWait, const ::task_start_attributes & attributes)
{

   if (!bNoWait)
   {

      create_thread_synchronously(attributes);

      return;

   }

   if (!m_id.is_integer() && !m_id.has_text())
   {

      m_id = m_procedure.is_set() ? ::atom(procedure_type_name(m_procedure)) : ::atom(type_name());

   }

   if (!m_id.is_integer() && (!m_id.has_text() || is_reserved_task_name(m_id)))
   {

      throw ::exception(::error_bad_argument, "create_thread: a task needs a name other than \"task\" or \"thread\"");

   }

   if (m_iThreadSerial != 0 || m_hThread || m_uThreadId != 0)
   {

      throw ::exception(::error_wrong_state, "create_thread: the task already has a thread");

   }

   on_before_create_thread();

   set_flag(e_flag_creating_thread);

   clear_flag(::e_flag_finishing);

   defer_set_parent();

   increment_reference_count();

   ::pointer < ::task_handler > ptaskhandler(attributes.m_ptaskhandler);

   if (!ptaskhandler)
   {

      ptaskhandler = ::pointer < ::task_handler >::adopt(new ::task_handler);

   }

   ptaskhandler->m_ptask = this;

   void * pSecurityAttributes = attributes.m_psecurityattributes ? attributes.m_psecurityattributes->os_security_attributes() : nullptr;

   // The new thread registers only after the creator has stored its handle and id.
   ::critical_section_lock lock(&m_pcriticalsectionHandler);

   void * hThread = nullptr;

   unsigned long long uThreadId = 0;

   auto ptaskhandlerThread = ptaskhandler.m_p;

   ptaskhandler.m_p->increment_reference_count();

   if (!::os_thread::create(&task_thread_routine, ptaskhandlerThread, attributes.m_uStackSize, attributes.m_uCreationFlags, pSecurityAttributes, &hThread, &uThreadId))
   {

      // Nobody will run the task: the thread's references go back at once.
      m_bCreateThreadFailed = true;

      ptaskhandlerThread->release();

      ptaskhandler->m_ptask.release();

      m_hThread = nullptr;

      leave_parent(this);

      release();

      return;

   }

   m_hThread = hThread;

   m_uThreadId = uThreadId;

}


void task::create_thread_synchronously(const ::task_start_attributes & attributes)
{

   if (m_hThread)
   {

      ::throw_exception(::error_bad_argument);

   }

   clear_flag(::e_flag_finishing);

   m_estatus = ::e_status(0LL);

   m_bCreateThreadFailed = false;

   // Kept here too: the thread may finish, and let go of the member, before the wait.
   auto phappeningInitialization = ::pointer < ::manual_reset_happening >::initialize_new(this, new ::manual_reset_happening);

   m_phappeningInitialization = phappeningInitialization;

   create_thread(true, attributes);

   if (m_bCreateThreadFailed)
   {

      throw ::exception(::error_failed, "create_thread_synchronously: the thread could not be created");

   }

   phappeningInitialization->wait_forever();

   if (::e_status(m_estatus).failed())
   {

      throw ::exception(::error_failed, "create_thread_synchronously: the thread failed to start");

   }

}


bool task::iterate_for(const ::veru::time & time)
{

   auto timeStart = ::veru::time::now();

   if (!task_get_run())
   {

      return false;

   }

   auto step = [&]()
   {

      auto timeLeft = time - (::veru::time::now() - timeStart);

      return timeLeft < ITERATION_SLICE ? timeLeft : ITERATION_SLICE;

   };

   while (true)
   {

      if (step() <= ::veru::time{})
      {

         return true;

      }

      task_iteration();

      auto timeStep = step();

      if (timeStep <= ::veru::time{})
      {

         return true;

      }

      ::sleep(timeStep);

      if (!task_get_run())
      {

         return false;

      }

   }

}


void task::on_set_finish()
{

}


void task::post_empty_message()
{

}


::particle * task::implementation_target()
{

   return m_pcontext ? (::particle *) m_pcontext : nullptr;

}


void task::main()
{

   notify_thread_started();

   m_bHandlingEnabled = true;

   if (implement(implementation_target()))
   {

      return;

   }

   if (m_procedure.is_set() && m_procedure.m_pbase.m_pparticle != (::subparticle *) this)
   {

      task_iteration();

      m_procedure();

      task_iteration();

   }

   try
   {

      run();

   }
   catch (const ::exception & exception)
   {

      if (::is_exit_status(exception.m_estatus))
      {

         throw;

      }

      show_exception_message_box(exception, "task::main");

   }
   catch (...)
   {

   }

}


bool task::run()
{

   set_flag(e_flag_running);

   try
   {

      task_iteration();

      if (!implement(implementation_target()) && (m_eflagTask & e_task_flag_keep_looping))
      {

         run_loop();

      }

   }
   catch (const ::exception & exception)
   {

      // An exit is no failure to show: it ends the run and goes on to whoever ends the task.
      if (::is_exit_status(exception.m_estatus))
      {

         clear_flag(e_flag_running);

         throw;

      }

      show_exception_message_box(exception, "task::run");

   }
   catch (...)
   {

      clear_flag(e_flag_running);

      throw;

   }

   clear_flag(e_flag_running);

   return true;

}


void task::run_loop()
{

   while (task_get_run())
   {

      wait_and_iterate(m_timeLoopWait);

   }

}


bool task::wait_and_iterate(const ::veru::time & time)
{

   if (!task_iteration())
   {

      return false;

   }

   auto timeStart = ::veru::time::now();

   auto timeRemaining = time;

   while (true)
   {

      // A finishing task whose last work has just run ends now, not after a full idle wait.
      if (has_flag(::e_flag_finishing) && !task_get_run())
      {

         return false;

      }

      if (wait_for_synchronization(timeRemaining))
      {

         while (auto iHappening = pop_happening())
         {

            if (!on_happening(iHappening))
            {

               return false;

            }

         }

         if (!task_iteration())
         {

            return false;

         }

      }

      auto timeElapsed = ::veru::time::now() - timeStart;

      if (!(timeElapsed < time))
      {

         return true;

      }

      timeRemaining = time - timeElapsed;

   }

}


bool task::wait_for_synchronization(const ::veru::time & time)
{

   auto estatus = m_synchronizationarray.wait(time, false, WAKE_MASK_ALL_INPUT);

   if (estatus == ::error_wait_timeout)
   {

      return false;

   }

   if (estatus.failed())
   {

      throw ::exception(estatus, "task::wait_for_synchronization");

   }

   return true;

}


bool task::task_iteration()
{

   if (!is_current_task())
   {

      throw ::exception(::error_wrong_state, "task_iteration: not on the task's thread");

   }

   if ((m_eflagTask & e_task_flag_has_message_loop) && !(m_eflagTask & e_task_flag_in_message_pump))
   {

      m_eflagTask |= e_task_flag_in_message_pump;

      bool bContinue = false;

      try
      {

         bContinue = pump_available_messages();

      }
      catch (...)
      {

         m_eflagTask &= ~e_task_flag_in_message_pump;

         throw;

      }

      m_eflagTask &= ~e_task_flag_in_message_pump;

      if (!bContinue)
      {

         return false;

      }

   }

   handle_requests();

   run_posted_procedures();

   return true;

}


bool task::pump_available_messages()
{

   return true;

}


void task::wait_for_child_tasks()
{

   if (!m_hThread || m_uThreadId == 0 || m_iThreadSerial == 0)
   {

      return;

   }

   auto iThreadSerial = m_iThreadSerial;

   request_finish();

   while (!set_finish())
   {

      trace_information_format("tasks still not finished for task : %s", m_strThreadName.c_str());

      {

         auto pcriticalsection = ::thread_map::critical_section();

         ::critical_section_lock lock(&pcriticalsection);

         auto precord = ::thread_map::find(iThreadSerial);

         if (!precord || !precord->m_ptask)
         {

            return;

         }

      }

      ::sleep({ 0, 50'000'000 });

   }

}


void task::synchronous_procedure(bool bSynchronous, const ::procedure & procedure, const ::veru::time & timeTimeout)
{

   if (!bSynchronous)
   {

      procedure();

      return;

   }

   auto psendstate = new_send_state(this);

   post_procedure(new_send_procedure(procedure, psendstate.m_p));

   auto time = timeTimeout == ::veru::time{} ? DEFAULT_CALL_TIMEOUT : timeTimeout;

   auto estatus = psendstate->m_phappening->timed_wait(time);

   if (estatus.failed())
   {

      throw ::exception(estatus == ::error_wait_timeout ? ::error_wait_timeout : ::error_failed, "synchronous_procedure: the procedure did not run in time");

   }

   rethrow_sent_exception(psendstate.m_p);

}


void task::post_procedure(const ::procedure & procedure)
{

   if (!procedure.is_set())
   {

      return;

   }

   ::critical_section_lock lock(&m_pcriticalsectionHandler);

   m_procedurea.add_tail(procedure);

   get_happening()->set_happening();

}


bool task::is_current_thread()
{

   return m_uThreadId != 0 && ::os_thread::current_id() == m_uThreadId;

}


bool task::has_running_thread()
{

   return has_flag(e_flag_running) && m_hThread != nullptr;

}


::string task::get_task_name()
{

   ::critical_section_lock lock(&m_pcriticalsectionHandler);

   return m_strTaskName;

}


bool task::set_finish()
{

   set_flag(::e_flag_finishing);

   auto bFinished = ::object::set_finish();

   on_set_finish();

   return bFinished;

}


void task::request_finish()
{

   set_flag(::e_flag_finishing);

   post_happening(e_happening_finish);

   kick_idle();

}


bool task::task_get_run()
{

   if (!has_flag(::e_flag_finishing))
   {

      return true;

   }

   {

      ::critical_section_lock lock(&m_pcriticalsectionHandler);

      if (m_waitingcalllist.has_element() || m_procedurelist.has_element() || m_procedurea.has_element() || has_pending_request())
      {

         return true;

      }

   }

   return !set_finish();

}


bool task::is_not_running()
{

   return !task_get_run();

}


void task::add_task(::task * ptask)
{

   if (::is_null(ptask))
   {

      throw ::exception(::error_bad_argument, "add_task: null task");

   }

   if (m_pobjectParent && m_pobjectParent.m_p != this)
   {

      m_pobjectParent->add_task(ptask);

      return;

   }

   ::object::add_task(ptask);

}


void task::initialize_synchronization()
{

   if (m_bSynchronizationInitialized)
   {

      return;

   }

   m_bSynchronizationInitialized = true;

   m_synchronizationarray.add_item(get_happening());

   update_happening();

}


void task::trace_thread_start()
{

   auto pszClass = type_name();

   auto iLength = ::strlen(pszClass);

   if (::strstr(pszClass, "synth_thread"))
   {

      trace_information_format("synth_thread thread::thread_proc");

   }
   else if (iLength >= 3 && ::tolower(pszClass[iLength - 3]) == 'o' && ::tolower(pszClass[iLength - 2]) == 'u' && ::tolower(pszClass[iLength - 1]) == 't')
   {

      trace_information_format("synth_thread thread::out");

   }

}


void task::show_exception_message_box(const ::exception & exception, const ::scoped_string & scopedstrText)
{

   auto pmessagebox = ::message_box_for_exception(exception, scopedstrText);

   pmessagebox->initialize(this);

   // On the task's own thread the send shows the box at once.
   _send(::procedure(::pointer < ::subparticle >(pmessagebox.m_p)), nullptr, 1);

}


void task::_send(const ::procedure & procedure, ::particle * pparticle, long long iParam)
{

   ::pointer < ::sequence > psequence(procedure.m_pbase.m_p ? dynamic_cast < ::sequence * >(procedure.m_pbase.m_p) : nullptr);

   if (is_current_task())
   {

      procedure();

      return;

   }

   auto psendstate = new_send_state(this, !psequence);

   auto phappening = psequence ? sequence_happening(psequence.m_p, this) : psendstate->m_phappening;

   ::pointer < ::waiting_call_base > pwaitingcall = ::pointer < ::waiting_call_base >::adopt(new ::waiting_call_base);

   post_procedure(new_send_procedure(procedure, psendstate.m_p));

   auto timeTimeout = procedure.m_pbase ? procedure.m_pbase->timeout() : DEFAULT_CALL_TIMEOUT;

   if (psequence)
   {

      psequence->m_timeTimeout = timeTimeout;

      psequence->m_timeStart = ::veru::time::now();

   }

   pwaitingcall->register_waiting_call();

   auto estatus = phappening->timed_wait(timeTimeout);

   if (psequence)
   {

      psequence->m_estatusResult = estatus.failed() ? ::error_wait_timeout : ::success;

      psequence->m_timeEnd = ::veru::time::now();

   }

   pwaitingcall->unregister_waiting_call();

   rethrow_sent_exception(psendstate.m_p);

   // A sequence reports its time-out in its result status.
   if (estatus.failed() && !psequence)
   {

      throw ::exception(estatus == ::error_wait_timeout ? ::error_wait_timeout : ::error_failed, "_send: the procedure did not run in time");

   }

}


void task::post(const ::procedure & procedure, ::particle * pparticle, long long iParam)
{

   post_procedure(procedure);

}


void task::kick_idle()
{

   post_procedure(::procedure(::pointer < ::subparticle >::adopt(new kick_body)));

}


::critical_section ** wake_section(::task * ptask)
{

   auto pthread = dynamic_cast < ::thread * >(ptask);

   return pthread ? &pthread->m_pcriticalsectionThread : &ptask->m_pcriticalsectionHandler;

}


namespace
{


   // Let go under the section its sleepers and wakers take; freed past it.
   void release_wake_happening(::task * ptask)
   {

      ::pointer < ::happening > phappeningWake;

      {

         ::critical_section_lock lock(wake_section(ptask));

         phappeningWake = ptask->m_phappeningWake;

         ptask->m_phappeningWake.release();

      }

   }


} // namespace


long long task::finalize()
{

   if (m_phappeningFinalized)
   {

      m_phappeningFinalized->set_happening();

   }

   ::object::finalize();

   ::handler::handler::finalize();

   ::source::finalize();

   ::data::property_container::finalize();

   if (m_pexceptiontranslator)
   {

      m_pexceptiontranslator->detach();

      m_pexceptiontranslator.release();

   }

   m_phappeningInitialization.release();

   m_procedure.m_pbase.release();

   release_wake_happening(this);

   m_pcounter = nullptr;

   m_pparticleHeld.release();

   m_phappeningFinalized.release();

   m_pparticleAttached.release();

   m_particlea.erase_all();

   ::critical_section_lock lock(&m_pcriticalsectionHandler);

   m_procedurea.clear();

   m_procedurelist.clear();

   return ::e_flag_finalized;

}


bool task::has_requests()
{

   return has_queued_work();

}


void task::set_flag_0x1000()
{

   ::object::set_flag_0x1000();

   post_happening(e_happening_finish);

}


bool task::is_finishing()
{

   return has_flag(::e_flag_finishing);

}


::task * task::get_task()
{

   return this;

}


const char * task::task_name_c_str()
{

   return m_strTaskName.is_empty() ? nullptr : m_strTaskName.c_str();

}


::string task::task_name()
{

   ::critical_section_lock lock(&m_pcriticalsectionHandler);

   return m_strTaskName;

}


void task::handle_pending_work()
{

   task_iteration();

}


bool task::should_keep_running()
{

   return task_get_run();

}


bool task_sleep(const ::veru::time & time)
{

   auto ptask = ::current_task();

   if (!ptask)
   {

      ::sleep(time);

      return true;

   }

   return ptask->iterate_for(time);

}


void task_check_stop()
{

   auto ptask = ::current_task();

   if (ptask && !ptask->task_get_run())
   {

      throw ::exit_exception(error_task_stopped, ptask);

   }

}
