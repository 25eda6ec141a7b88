#include "apex/component/component.h"
#include "apex/session/session.h"
#include "apex/system/system.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file/watcher.h"
#include "veru/handler/topic.h"
#include "veru/property/property.h"
#include "veru/http/context.h"
#include "veru/http/message.h"
#include "veru/message/message.h"
#include "veru/platform/application.h"
#include "veru/task/current_task.h"
#include "veru/task/task_start_attributes.h"
#include "veru/collection/pointer_array.h"
#include "veru/color/color.h"
#include "veru/trace/trace_category.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>


namespace
{


   struct item_case { ::atom m_atomInterface; const char * m_pszImplementation; };


   // The process factory of a system still being built, kept to look at after the build failed.
   class factory_probe
   {
   public:


      static inline ::pointer < ::factory::factory > s_pfactory;
      static inline long long s_iItemCount = -1;


      factory_probe()
      {

         s_pfactory = ::process_platform->m_pfactoryProcess;

         s_iItemCount = s_pfactory->get_count();

      }


   };


   class failing_part
   {
   public:


      failing_part()
      {

         throw ::exception(::error_failed);

      }


   };


   // Fails after the apex system is built, as a later part of a higher layer's system would.
   class failing_system :
      public ::apex::system,
      public factory_probe,
      public failing_part
   {
   };


   // Counts the messages relayed to the system.
   class counting_system :
      public ::apex::system
   {
   public:


      int m_iRelayed = 0;


      void on_thread_message(::message::message *) override
      {

         m_iRelayed++;

         throw ::exception(::error_failed, "the system's own failure");

      }


   };


   // An application that is its own task and context, as the application chain's is.
   class task_application :
      public ::task,
      public ::platform::application
   {
   public:


      task_application()
      {

         m_pcontext = this;

      }


   };


} // namespace


TEST(ApexSystem, HoldsTheTaskThatItsContextKeepsAsItsOwnButHasNoParentItself)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   psystem->defer_set_parent();

   EXPECT_FALSE(psystem->m_pobjectParent) << "the system's own task part";

   auto ptaskCurrent = ::pointer < ::task >::adopt(new ::task);

   auto papplication = ::pointer < task_application >::adopt(new task_application);

   ::set_current_task(ptaskCurrent.m_p);

   papplication->defer_set_parent();

   ::set_current_task(nullptr);

   EXPECT_EQ(papplication->m_pobjectParent.m_p, static_cast < ::object * >(psystem.m_p)) << "the system, not the current task";

   EXPECT_TRUE(psystem->has_child(papplication.m_p));

   psystem->erase_child(papplication.m_p, nullptr);

}


TEST(ApexSystem, IsTheThreadThatRelayToSystemReaches)
{

   auto psystem = ::pointer < counting_system >::adopt(new counting_system());

   auto pthread = ::pointer < ::thread >::adopt(new ::thread());

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message());

   EXPECT_NO_THROW(pthread->relay_to_system(pmessage));

   EXPECT_EQ(psystem->m_iRelayed, 1);

}


TEST(ApexSystem, ConstructorRegistersTheFourApexItems)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   auto pfactory = psystem->m_pfactoryProcess.get();

   ASSERT_EQ(pfactory, ::factory::process_factory());

   const item_case cases[] =
   {
      { ::factory::key_of < ::apex::session >(), "apex::session" },
      { ::factory::key_of < ::platform::http >(), "http::context" },
      { ::factory::key_of < ::nano::http::get >(), "http::message" },
      { ::factory::key_of < ::component >(), "apex::component" },
   };

   for (const auto & c : cases)
   {

      ASSERT_TRUE(pfactory->has_factory_item(c.m_atomInterface)) << c.m_atomInterface.as_string().c_str();

      auto pitem = pfactory->get_item(c.m_atomInterface);

      EXPECT_STREQ(pitem->implementation_type_name().c_str(), c.m_pszImplementation);

      EXPECT_STREQ(pitem->base_type_name().c_str(), c.m_atomInterface.as_string().c_str());

      auto pparticle = pitem->__call__create_particle();

      ASSERT_TRUE(pparticle) << c.m_pszImplementation;

      EXPECT_STREQ(pparticle->type_name(), c.m_pszImplementation);

   }

   EXPECT_TRUE(psystem->m_eflagTask & e_task_flag_has_message_loop);

}


TEST(ApexSystem, ItsFirstInitializationSwitchesTheWindowingTraceCategoryOnUntilItEnds)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   psystem->set_application(::pointer < ::platform::application >::adopt(new ::platform::application()));

   psystem->initialize(psystem);

   auto ptracecategorya = ::trace_categories();

   ASSERT_NE(ptracecategorya, nullptr);

   ASSERT_EQ(ptracecategorya->get_count(), 39);

   EXPECT_TRUE(ptracecategorya->element_at(5)->m_bEnabled) << "windowing";

   EXPECT_FALSE(ptracecategorya->element_at(38)->m_bEnabled) << "prodevian";

   EXPECT_FALSE(ptracecategorya->element_at(0)->m_bEnabled) << "the others as they were made";

   psystem.release();

   EXPECT_EQ(::trace_categories(), nullptr) << "the system's end deletes the table";

}


TEST(ApexSystem, ItemsReplaceTheOnesStoredBeforeAndHoldTheOnlyReference)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   auto pfactory = psystem->m_pfactoryProcess.get();

   auto atom = ::factory::key_of < ::nano::http::get >();

   pfactory->add_factory_item < ::nano::http::get, ::nano::http::get >();

   auto pitemBefore = pfactory->get_item(atom);

   ::http::add_message_factory_item(pfactory);

   auto pitem = pfactory->get_item(atom);

   EXPECT_NE(pitem.m_p, pitemBefore.m_p);

   EXPECT_STREQ(pitem->implementation_type_name().c_str(), "http::message");

   EXPECT_EQ(pitemBefore->m_countReference, 1);

   EXPECT_EQ(pitem->m_countReference, 2);

}


TEST(ApexSystem, FailureAfterTheSystemPartUnwindsWhatWasBuilt)
{

   EXPECT_THROW(::pointer < failing_system >::adopt(new failing_system()), ::exception);

   ASSERT_TRUE(factory_probe::s_pfactory);

   EXPECT_EQ(factory_probe::s_iItemCount, 8);

   EXPECT_EQ(factory_probe::s_pfactory->get_count(), 0);

   EXPECT_EQ(::process_platform, nullptr);

   factory_probe::s_pfactory.release();

}


TEST(ApexSystem, TheFileWatcherIsMadeOnceThroughTheFactoryAndItsAbsenceThrowsNoFactory)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   ::string strMessage;

   try
   {

      psystem->file_watcher();

   }
   catch (const ::exception & exception)
   {

      strMessage = exception.m_strMessage;

   }

   EXPECT_EQ(strMessage, ::string("No factory for type : 'file::watcher'"));

   EXPECT_FALSE(psystem->m_pwatcher);

   psystem->m_pfactoryProcess->add_factory_item < ::file::watcher, ::file::watcher >();

   auto pwatcher = psystem->file_watcher();

   ASSERT_NE(pwatcher, nullptr);

   EXPECT_EQ(psystem->file_watcher(), pwatcher) << "kept, not made again";

   EXPECT_EQ(pwatcher->m_pcontext, psystem->m_pcontext) << "initialized with the system";

   EXPECT_TRUE(pwatcher->m_bStartOnDemand);

   EXPECT_FALSE(pwatcher->m_hThread) << "no thread before the first watch";

}


namespace
{


   class finalize_counting_watcher :
      public ::file::watcher
   {
   public:


      static inline int s_iFinalized = 0;


      long long finalize() override
      {

         s_iFinalized++;

         return ::file::watcher::finalize();

      }


   };


} // namespace


TEST(ApexSystem, ItsEndFinalizesTheFileWatcherItMade)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   psystem->m_pfactoryProcess->add_factory_item < finalize_counting_watcher, ::file::watcher >();

   ::pointer < ::file::watcher > pwatcher = psystem->file_watcher();

   ASSERT_TRUE(dynamic_cast < finalize_counting_watcher * >(pwatcher.m_p));

   finalize_counting_watcher::s_iFinalized = 0;

   psystem.release();

   EXPECT_GE(finalize_counting_watcher::s_iFinalized, 1) << "its thread must not outlive the system";

}


TEST(ApexSystem, TheFileWatcherAskedFromTwoThreadsAtOnceIsMadeOnceAndKept)
{

   // Rounds, since the two first asks meet only now and then.
   for (int iRound = 0; iRound < 50; iRound++)
   {

      auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

      psystem->m_pfactoryProcess->add_factory_item < ::file::watcher, ::file::watcher >();

      std::atomic < bool > bGo{ false };

      ::file::watcher * pwatcherOther = nullptr;

      std::thread threadOther([&]
      {

         while (!bGo)
         {

            std::this_thread::yield();

         }

         pwatcherOther = psystem->file_watcher();

      });

      bGo = true;

      auto pwatcher = psystem->file_watcher();

      threadOther.join();

      ASSERT_EQ(pwatcherOther, pwatcher) << "round " << iRound;

      ASSERT_EQ(psystem->m_pwatcher.m_p, pwatcher) << "round " << iRound;

   }

}


TEST(ApexSystem, ATopicGoesOnToThePlatformSystemAndSessionsStartWithTheFlagOn)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   EXPECT_TRUE(psystem->session_start_flag());

   auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom(0, 0x100096)));

   ptopic->find_or_add_property("wparam") = true;

   psystem->handle_topic(ptopic, nullptr);

   EXPECT_TRUE(psystem->background_color() == ::color::color(0, 0, 0, 255)) << "the theme change reached the platform system";

}


namespace
{


   // The system thread's start and end hooks, counted instead of run.
   class hook_counting_system :
      public ::apex::system
   {
   public:

      std::atomic < int > m_iStartHooks{ 0 };
      std::atomic < int > m_iEnds{ 0 };

      void on_system_thread_start_hook() override { m_iStartHooks++; }

      void on_system_thread_end() override { m_iEnds++; }

      int m_iFactoryExchanges = 0;

      ::factory::factory * factory_exchange() override { m_iFactoryExchanges++; return nullptr; }

   };


} // namespace


TEST(ApexSystem, TheSystemThreadRunsTheStartHookAsItStartsAndTheEndAfterItsLoop)
{

   auto psystem = ::pointer < hook_counting_system >::adopt(new hook_counting_system());

   // It returns once the thread's start steps ran.
   psystem->create_thread_synchronously(::task_start_attributes());

   EXPECT_EQ(psystem->m_iStartHooks, 1);

   EXPECT_EQ(psystem->m_iEnds, 0);

   psystem->request_finish();

   // The handle is cleared after the end steps.
   while (psystem->m_hThread)
   {

      std::this_thread::yield();

   }

   EXPECT_EQ(psystem->m_iStartHooks, 1);

   EXPECT_EQ(psystem->m_iEnds, 1);

}


TEST(ApexSystem, TheWindowsFactoryExchangeIsTheFactoryExchange)
{

   auto psystem = ::pointer < hook_counting_system >::adopt(new hook_counting_system());

   psystem->factory_exchange_windows();

   EXPECT_EQ(psystem->m_iFactoryExchanges, 1);

}
