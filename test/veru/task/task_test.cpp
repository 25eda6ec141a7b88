#include "task_test_support.h"
#include "../trace/trace_test_support.h"
#include "../thread/thread_test_support.h"

#include "veru/task/current_task.h"
#include "veru/task/os_thread.h"
#include "veru/task/implementable.h"
#include "veru/task/task_start_attributes.h"
#include "veru/task/thread_map.h"
#include "veru/task/thread_record.h"
#include "veru/task/waiting_call_base.h"
#include "veru/exception/exception.h"
#include "veru/exception/exit_exception.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/synchronization/happening.h"
#include "veru/platform/application.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <atomic>
#include <thread>
#include <vector>


using ::task_test::make_procedure;
using ::task_test::wait_thread_end;
using ::task_test::worker;


namespace
{


   bool thread_map_has(long long iThreadSerial)
   {

      auto pcriticalsection = ::thread_map::critical_section();

      ::critical_section_lock lock(&pcriticalsection);

      auto precord = ::thread_map::find(iThreadSerial);

      return precord && precord->m_ptask;

   }


   // Holds the task's thread in its one procedure until released.
   struct gate
   {

      std::atomic < bool > m_bRelease{ false };
      std::atomic < bool > m_bInside{ false };
      std::atomic < long long > m_iSerial{ 0 };
      std::atomic < bool > m_bCurrentOnThread{ false };
      std::atomic < bool > m_bRecordWhileRunning{ false };

   };


   // A context that is an object (an application is one): it can hold the tasks started with it.
   class object_context :
      public ::platform::application
   {
   };


   enum enum_expected_parent
   {
      e_expected_parent_none,
      e_expected_parent_preset,
      e_expected_parent_current_task,
      e_expected_parent_context,
   };


} // namespace


TEST(TaskParent, DeferSetParentTakesTheCurrentTaskElseTheContextObject)
{

   struct parent_case { bool m_bPresetParent; bool m_bCurrentTask; bool m_bContext; enum_expected_parent m_eexpected; };

   const parent_case cases[] =
   {
      { true, true, true, e_expected_parent_preset },
      { false, true, true, e_expected_parent_current_task },
      { false, true, false, e_expected_parent_current_task },
      { false, false, true, e_expected_parent_context },
      { false, false, false, e_expected_parent_none },
   };

   auto pcontext = ::pointer < object_context >::adopt(new object_context);

   auto ptaskCurrent = ::pointer < worker >::adopt(new worker);

   auto pobjectPreset = ::pointer < ::object >::adopt(new ::object);

   for (auto & c : cases)
   {

      auto ptask = ::pointer < worker >::adopt(new worker);

      if (c.m_bPresetParent)
      {

         pobjectPreset->add_child(ptask.m_p);

      }

      if (c.m_bContext)
      {

         ptask->m_pcontext = pcontext.m_p;

      }

      ::set_current_task(c.m_bCurrentTask ? ptaskCurrent.m_p : nullptr);

      ptask->defer_set_parent();

      ::set_current_task(nullptr);

      ::object * pobjectExpected = nullptr;

      switch (c.m_eexpected)
      {
      case e_expected_parent_none: break;
      case e_expected_parent_preset: pobjectExpected = pobjectPreset.m_p; break;
      case e_expected_parent_current_task: pobjectExpected = ptaskCurrent.m_p; break;
      case e_expected_parent_context: pobjectExpected = pcontext.m_p; break;
      }

      EXPECT_EQ(ptask->m_pobjectParent.m_p, pobjectExpected) << "preset " << c.m_bPresetParent << ", current task " << c.m_bCurrentTask << ", context " << c.m_bContext;

      if (pobjectExpected)
      {

         EXPECT_TRUE(pobjectExpected->has_child(ptask.m_p)) << "the parent holds the task";

         pobjectExpected->erase_child(ptask.m_p, nullptr);

      }

   }

}


TEST(TaskParent, TaskStartedWithoutCurrentTaskIsHeldByItsContextWhileItRuns)
{

   auto pcontext = ::pointer < object_context >::adopt(new object_context);

   auto ptask = ::pointer < worker >::adopt(new worker);

   ptask->m_pcontext = pcontext.m_p;

   std::atomic < bool > bHeldWhileRunning{ false };

   ptask->m_procedure = make_procedure([&bHeldWhileRunning, ptaskRaw = ptask.m_p, pcontextRaw = pcontext.m_p]()
   {

      bHeldWhileRunning = ptaskRaw->m_pobjectParent.m_p == pcontextRaw && pcontextRaw->has_child(ptaskRaw);

   });

   ptask->create_thread(false, {});

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

   EXPECT_TRUE(bHeldWhileRunning);

   EXPECT_FALSE(pcontext->has_child(ptask.m_p)) << "the ended task left its parent";

}


TEST(TaskStart, ReservedNamesAreRefusedWithoutThreadOrReference)
{

   struct case_t { const char * m_pszId; };

   const case_t casea[] = { { nullptr }, { "task" }, { "thread" } };

   for (auto & c : casea)
   {

      auto ptask = ::pointer < ::task >::adopt(new ::task);

      if (c.m_pszId)
      {

         ptask->m_id = ::atom(c.m_pszId);

      }

      auto iReferences = ptask->m_countReference;

      EXPECT_THROW(ptask->create_thread(false, {}), ::exception) << (c.m_pszId ? c.m_pszId : "(class name)");

      EXPECT_EQ(ptask->m_hThread, nullptr) << (c.m_pszId ? c.m_pszId : "(class name)");

      EXPECT_EQ(ptask->m_countReference, iReferences) << (c.m_pszId ? c.m_pszId : "(class name)");

   }

}


TEST(TaskStart, WorkerRunsOnePassRegisteredThenEndsAndUnregisters)
{

   gate g;

   auto ptask = ::pointer < worker >::adopt(new worker);

   ::task * ptaskRaw = ptask.m_p;

   ptask->m_procedure = make_procedure([&g, ptaskRaw]()
   {

      g.m_iSerial = ::current_thread_serial();

      g.m_bCurrentOnThread = ptaskRaw->is_current_task() && ::current_task() == ptaskRaw;

      g.m_bRecordWhileRunning = thread_map_has(::current_thread_serial());

      g.m_bInside = true;

      while (!g.m_bRelease)
      {

         ::sleep({ 0, 1'000'000 });

      }

   });

   ptask->create_thread(false, {});

   while (!g.m_bInside)
   {

      ::sleep({ 0, 1'000'000 });

   }

   EXPECT_FALSE(ptask->is_current_task()) << "not on the creator's thread";

   EXPECT_THROW(
      {
         try
         {
            ptask->create_thread_synchronously({});
         }
         catch (const ::exception & exception)
         {
            EXPECT_EQ((long long) exception.m_estatus.as_i64(), (long long) 0xFFFFFFFF800007D2ull);
            throw;
         }
      }, ::exception);

   EXPECT_NE(ptask->m_hThread, nullptr) << "the running thread is left alone";

   g.m_bRelease = true;

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

   EXPECT_TRUE(g.m_bCurrentOnThread);

   EXPECT_TRUE(g.m_bRecordWhileRunning);

   EXPECT_GE(g.m_iSerial.load(), 1);

   EXPECT_NE(g.m_iSerial.load(), ::current_thread_serial());

   EXPECT_FALSE(thread_map_has(g.m_iSerial));

   EXPECT_FALSE(ptask->has_running_thread());

}


TEST(TaskStart, FailedThreadStartRaisesAndLeavesNoRecordNorReference)
{

   class refusing_worker :
      public worker
   {
   public:


      std::atomic < long long > m_iSerial{ 0 };
      bool m_bRefuseAfterRegistering = false;


      void init_thread() override
      {

         m_iSerial = ::current_thread_serial();

         if (m_bRefuseAfterRegistering)
         {

            worker::init_thread();

         }

         throw ::exception(::error_not_supported, "refused start");

      }


   };

   for (bool bRefuseAfterRegistering : { false, true })
   {

      auto ptask = ::pointer < refusing_worker >::adopt(new refusing_worker);

      ptask->m_bRefuseAfterRegistering = bRefuseAfterRegistering;

      // What the task holds goes with its failed start, as with any ended thread.
      auto pheld = std::make_shared < int >(0);

      ptask->m_procedure = make_procedure([pheld]() {});

      EXPECT_THROW(ptask->create_thread_synchronously({}), ::exception) << bRefuseAfterRegistering;

      EXPECT_FALSE(thread_map_has(ptask->m_iSerial)) << bRefuseAfterRegistering;

      ASSERT_TRUE(wait_thread_end(ptask.m_p)) << bRefuseAfterRegistering;

      // The thread gives back its reference just after it signalled the creator: the count is
      // read as the thread writes it, in one atomic step.
      auto references = [&ptask]() { return __atomic_load_n(&ptask->m_countReference, __ATOMIC_ACQUIRE); };

      for (int i = 0; i < 1000 && references() != 1; i++)
      {

         ::sleep({ 0, 10'000'000 });

      }

      EXPECT_EQ(references(), 1) << bRefuseAfterRegistering;

      EXPECT_EQ(pheld.use_count(), 1) << bRefuseAfterRegistering;

      EXPECT_FALSE(ptask->has_flag(e_flag_running)) << bRefuseAfterRegistering;

   }

}


TEST(TaskStart, FinishedTaskCanBeStartedAgain)
{

   auto ptask = ::pointer < worker >::adopt(new worker);

   for (int i = 0; i < 2; i++)
   {

      std::atomic < int > iRuns{ 0 };

      ptask->m_procedure = make_procedure([&iRuns]() { iRuns++; });

      ptask->create_thread(false, {});

      ASSERT_TRUE(wait_thread_end(ptask.m_p)) << "run " << i;

      EXPECT_EQ(iRuns.load(), 1) << "run " << i;

   }

}


TEST(TaskStart, ThreadWithoutTaskSleepsAndHasNoStop)
{

   ASSERT_EQ(::current_task(), nullptr);

   EXPECT_TRUE(::task_sleep({ 0, 1'000'000 }));

   EXPECT_NO_THROW(::task_check_stop());

}


TEST(TaskStart, CheckStopRaisesExitExceptionOnStoppingTask)
{

   std::atomic < long long > iStatus{ 0 };

   auto ptask = ::pointer < worker >::adopt(new worker);

   ptask->m_procedure = make_procedure([&iStatus, ptaskRaw = ptask.m_p]()
   {

      ptaskRaw->set_flag(::e_flag_finishing);

      try
      {

         ::task_check_stop();

      }
      catch (const ::exit_exception & exception)
      {

         iStatus = exception.m_estatus.as_i64();

      }

   });

   ptask->create_thread(false, {});

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

   EXPECT_EQ(iStatus.load(), (long long) 0xFFFFFFFF8000003Aull);

}


TEST(TaskStart, ExitExceptionReachingThreadAsksItsTargetToFinalize)
{

   auto ptarget = ::pointer < worker >::adopt(new worker);

   auto ptask = ::pointer < worker >::adopt(new worker);

   ptask->m_procedure = make_procedure([ptargetRaw = ptarget.m_p]()
   {

      throw ::exit_exception(::failure_status(0x3A), ptargetRaw);

   });

   ptask->create_thread(false, {});

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

   // The target never ran: its finalization waits in its queue.
   EXPECT_TRUE(ptarget->has_queued_work());

   ptarget->finalize();

}


TEST(TaskStart, EmptyThreadNameKeepsTaskName)
{

   worker task;

   task.m_strTaskName = "kept";

   EXPECT_TRUE(task.set_thread_name(""));

   EXPECT_EQ(::string(task.m_strTaskName), ::string("kept"));

   EXPECT_TRUE(task.set_thread_name("named"));

   EXPECT_EQ(::string(task.m_strTaskName), ::string("kept"));

}


TEST(TaskStart, SuffixLineNamesTheThreadAndSerial)
{

   std::atomic < long long > iSerial{ 0 };

   auto ptask = ::pointer < worker >::adopt(new worker);

   ptask->m_procedure = make_procedure([&iSerial]() { iSerial = ::current_thread_serial(); });

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope scope(&tracer);

   testing::internal::CaptureStdout();

   ptask->create_thread(false, {});

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

   // The line comes after the task's end: wait for the thread's trace to be written.
   ::sleep({ 0, 200'000'000 });

   EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a debug trace line, not the program's own output";

   auto strExpected = "Going to call task suffix for task \"\" (" + std::to_string(iSerial.load()) + ")";

   ASSERT_EQ(tracer.count_containing(strExpected), 1) << strExpected;

   EXPECT_EQ(tracer.m_linea.back().m_iLevel, 2);

}


TEST(TaskHandler, WaitingCallRegistersOnceAndUnregistersOnce)
{

   worker task;

   task.m_iThreadSerial = ::current_thread_serial();

   ::set_current_task(&task);

   {

      auto pwaitingcall = ::pointer < ::waiting_call_base >::adopt(new ::waiting_call_base);

      pwaitingcall->register_waiting_call();

      pwaitingcall->register_waiting_call();

      EXPECT_EQ(task.m_waitingcalllist.get_count(), 1);

      pwaitingcall->unregister_waiting_call();

      pwaitingcall->unregister_waiting_call();

      EXPECT_EQ(task.m_waitingcalllist.get_count(), 0);

      // Registered from another thread than its task's: refused, and nothing is listed.
      auto pwaitingcallElsewhere = ::pointer < ::waiting_call_base >::adopt(new ::waiting_call_base);

      bool bThrown = false;

      std::thread([&]()
      {

         try
         {

            pwaitingcallElsewhere->register_waiting_call();

         }
         catch (const ::exception &)
         {

            bThrown = true;

         }

      }).join();

      EXPECT_TRUE(bThrown);

      EXPECT_EQ(task.m_waitingcalllist.get_count(), 0);

   }

   ::set_current_task(nullptr);

   task.m_iThreadSerial = 0;

   ::veru::implementable implementable;

   EXPECT_FALSE(implementable.implement(nullptr));

   // A stored function runs with the argument, and the answer says so.
   static ::particle * s_pparticleImplemented = nullptr;

   implementable.m_pfnImplement = [](::particle * pparticle) { s_pparticleImplemented = pparticle; };

   EXPECT_TRUE(implementable.implement(&task));

   EXPECT_EQ(s_pparticleImplemented, &task);

}


namespace
{


   // Keeps the formats of its traces.
   class tracing_worker :
      public worker
   {
   public:

      std::vector < std::string > m_straTrace;

      void trace_format_va(int, const char * pszFormat, va_list) override
      {
         m_straTrace.push_back(pszFormat);
      }

   };


} // namespace


TEST(TaskStart, AffinityMaskZeroMakesNoCall)
{

   tracing_worker task;

   // A handle no call could use: only a call would fail (or worse).
   task.m_hThread = (void *) 0x7ff0;

   task.set_thread_affinity_mask();

   EXPECT_TRUE(task.m_straTrace.empty());

#if defined(_WIN32)

   task.m_uAffinityMask = 1;

   task.set_thread_affinity_mask();

   EXPECT_EQ(task.m_straTrace, (std::vector < std::string >{ "failed to set thread affinity mask" })) << "a set mask is applied";

#endif

   task.m_hThread = nullptr;

}


TEST(TaskProperties, TaskKeepsPropertiesUntilItIsFinalized)
{

   auto ptask = ::pointer < ::task >::adopt(new ::task());

   ::data::property_path path;

   path.add(::atom("width"));

   EXPECT_TRUE(ptask->set_property(path, ::payload(7), nullptr));

   ::payload payload;

   EXPECT_EQ(ptask->get_property(payload, path).as_int(), 7);

   ptask->finalize();

   EXPECT_TRUE(ptask->m_propertyset.is_empty());

}


TEST(TaskCurrent, SetTaskTakesOnlyATaskOfTheCallingThread)
{

   auto ptaskPrevious = ::current_task();

   auto ptask = ::pointer < ::task >::adopt(new ::task());

   ptask->m_uThreadId = ::os_thread::current_id() + 1;

   bool bThrew = false;

   try
   {

      ::set_task(ptask);

   }
   catch (const ::exception & exception)
   {

      bThrew = exception.m_estatus == ::error_failed;

   }

   EXPECT_TRUE(bThrew) << "another thread's task";

   EXPECT_EQ(::current_task(), ptaskPrevious) << "nothing changed";

   ptask->m_uThreadId = ::os_thread::current_id();

   ::set_task(ptask);

   EXPECT_EQ(::current_task(), ptask.m_p);

   ::set_current_task(ptaskPrevious);

}


TEST(TaskStart, RenamingFromOneThreadWhileAnotherReadsTheNames)
{

   auto ptask = ::pointer < ::task_test::worker >::adopt(new ::task_test::worker(true));

   ptask->create_thread(false, {});

   std::atomic < bool > bStop{ false };

   std::thread thread([&]()
   {

      while (!bStop)
      {

         ::string strName;

         ptask->compose_task_name(strName);

         auto strTaskName = ptask->get_task_name();

      }

   });

   for (int i = 0; i < 2000; i++)
   {

      ptask->set_thread_name(i % 2 ? ::string("first name of the renamed task") : ::string("second name of the renamed task"));

   }

   bStop = true;

   thread.join();

   EXPECT_EQ(ptask->get_task_name(), ::string("second name of the renamed task"));

   ptask->request_finish();

   ASSERT_TRUE(::task_test::wait_thread_end(ptask.m_p));

}


TEST(TaskStart, ExceptionOutOfTheProcedureIsTracedByItsKind)
{

   struct case_type { std::function < void() > m_function; const char * m_pszTrace; };

   const case_type casea[] =
   {
      { [] { throw ::exception(::error_failed, "the procedure fails"); }, "Exception reached task procedure : " },
      { [] { throw 7; }, "Exception reached task procedure (...)" },
   };

   for (auto & c : casea)
   {

      auto ptask = ::pointer < worker >::adopt(new worker);

      ptask->m_procedure = make_procedure(c.m_function);

      auto plogger = ::pointer < ::thread_test::recording_logger >::adopt(new ::thread_test::recording_logger);

      ptask->m_ptarget = plogger.m_p;

      ptask->create_thread(false, {});

      ASSERT_TRUE(wait_thread_end(ptask.m_p)) << c.m_pszTrace;

      EXPECT_EQ(plogger->count_containing(c.m_pszTrace), 1) << c.m_pszTrace;

   }

}


namespace
{


   class synth_thread_worker :
      public ::task_test::worker
   {
   };


   class fade_OUT :
      public ::task_test::worker
   {
   };


   template < typename TASK >
   int count_start_trace(const char * pszTrace)
   {

      auto ptask = ::pointer < TASK >::adopt(new TASK);

      auto plogger = ::pointer < ::thread_test::recording_logger >::adopt(new ::thread_test::recording_logger);

      ptask->m_ptarget = plogger.m_p;

      ptask->create_thread(false, {});

      EXPECT_TRUE(wait_thread_end(ptask.m_p));

      return plogger->count(pszTrace);

   }


} // namespace


TEST(TaskStart, StartNotificationTracesTheSynthesizerClasses)
{

   EXPECT_EQ(count_start_trace < synth_thread_worker >("synth_thread thread::thread_proc"), 1);

   EXPECT_EQ(count_start_trace < fade_OUT >("synth_thread thread::out"), 1) << "any letter case";

   EXPECT_EQ(count_start_trace < worker >("synth_thread thread::thread_proc") + count_start_trace < worker >("synth_thread thread::out"), 0);

}


TEST(TaskStart, ProcedurePostedBeforeTheStartRunsBeforeTheTasksOwnProcedure)
{

   std::mutex mutex;

   std::vector < std::string > stra;

   auto record = [&](const char * psz) { std::lock_guard lock(mutex); stra.push_back(psz); };

   auto ptask = ::pointer < worker >::adopt(new worker);

   ptask->post_procedure(make_procedure([&]() { record("posted"); }));

   ptask->m_procedure = make_procedure([&]() { record("procedure"); });

   ptask->create_thread(false, {});

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

   EXPECT_EQ(stra, (std::vector < std::string >{ "posted", "procedure" }));

}


TEST(TaskLoop, PlainTaskWithTheMessageLoopFlagKeepsRunningItsPostedProcedures)
{

   auto ptask = ::pointer < worker >::adopt(new worker(true));

   ptask->m_eflagTask |= e_task_flag_has_message_loop;

   ptask->create_thread(false, {});

   ::thread_test::run_on(ptask.m_p, []() {});

   ::thread_test::run_on(ptask.m_p, []() {});

   EXPECT_TRUE(ptask->has_running_thread()) << "a plain task has no messages to pump and loops on";

   ptask->request_finish();

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

}


TEST(TaskLoop, FinishingTaskKeepsRunningWhileItWaitsForASentCall)
{

   auto ptaskTarget = ::pointer < worker >::adopt(new worker(true));

   ptaskTarget->create_thread(false, {});

   auto phappeningGate = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());

   std::atomic < bool > bHeld{ false };

   std::atomic < bool > bSent{ false };

   auto ptaskSender = ::pointer < worker >::adopt(new worker);

   ptaskSender->m_procedure = make_procedure([&]()
   {

      try
      {

         ptaskTarget->_send(make_procedure([&]() { bHeld = true; phappeningGate->_timed_wait({ 10, 0 }); }), nullptr, 0);

         bSent = true;

      }
      catch (...)
      {

      }

   });

   ptaskSender->create_thread(false, {});

   while (!bHeld)
   {

      ::sleep({ 0, 1'000'000 });

   }

   ptaskSender->request_finish();

   phappeningGate->_timed_wait({ 0, 300'000'000 });

   phappeningGate->set_happening();

   ASSERT_TRUE(wait_thread_end(ptaskSender.m_p));

   EXPECT_TRUE(bSent) << "the wait of a finishing task goes on while its call is registered";

   ptaskTarget->request_finish();

   ASSERT_TRUE(wait_thread_end(ptaskTarget.m_p));

}


TEST(TaskStart, ThreadMapFindsEachRunningTaskByItsThreadId)
{

   auto ptaskA = ::pointer < worker >::adopt(new worker(true));

   auto ptaskB = ::pointer < worker >::adopt(new worker(true));

   ptaskA->create_thread(false, {});

   ptaskB->create_thread(false, {});

   {

      auto pcriticalsection = ::thread_map::critical_section();

      ::critical_section_lock lock(&pcriticalsection);

      for (auto ptask : { ptaskA.m_p, ptaskB.m_p })
      {

         auto precord = ::thread_map::find_thread(ptask->m_uThreadId);

         ASSERT_NE(precord, nullptr);

         EXPECT_EQ(precord->m_ptask.m_p, ptask);

      }

      EXPECT_EQ(::thread_map::find_thread(0), nullptr);

   }

   for (auto ptask : { ptaskA.m_p, ptaskB.m_p })
   {

      ptask->request_finish();

      ASSERT_TRUE(wait_thread_end(ptask));

   }

}
