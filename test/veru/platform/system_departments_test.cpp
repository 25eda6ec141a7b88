#include "veru/datetime/datetime.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/link.h"
#include "veru/file/path_system.h"
#include "veru/string_array/path_array.h"
#include "veru/networking/networking.h"
#include "veru/platform/application.h"
#include "veru/platform/context.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/text_table/table.h"
#include "veru/task/message_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#ifdef _WIN32
#include "veru_windows_common/file/file_system.h"
#include "veru_windows_common/file/path_system.h"
void veru_windows_common_factory(::factory::factory * pfactory);
#endif


namespace
{


   // A node with no process, whose module checks compare paths only.
   class processless_node :
      public ::platform::node
   {
   public:


      ::int64_array process_identifiers() override { return {}; }


   };


} // namespace


TEST(SystemDepartments, DateTimeAndTextTableAreMadeOnFirstRequestAndKept)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   ASSERT_FALSE(psystem->m_pdatetime);

   ASSERT_FALSE(psystem->m_ptexttable);

   auto pdatetime = psystem->datetime();

   auto ptable = psystem->translator();

   ASSERT_NE(pdatetime, nullptr);

   ASSERT_NE(ptable, nullptr);

   EXPECT_EQ(psystem->datetime(), pdatetime);

   EXPECT_EQ(psystem->translator(), ptable);

   EXPECT_NE(ptable->find_locale("en"), nullptr) << "initialized with the system";

   EXPECT_NE(ptable->find_locale("_std"), nullptr) << "initialized with the system";

}


TEST(SystemDepartments, TaskMessageQueueIsMadeOnceAndDestroyedOnce)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   ASSERT_FALSE(psystem->m_ptaskmessagequeue);

   psystem->create_task_message_queue();

   auto ptaskmessagequeue = psystem->m_ptaskmessagequeue.m_p;

   ASSERT_NE(ptaskmessagequeue, nullptr);

   EXPECT_EQ(ptaskmessagequeue->m_pcontext, psystem->m_pcontext) << "initialized with the system";

   psystem->create_task_message_queue();

   EXPECT_EQ(psystem->m_ptaskmessagequeue.m_p, ptaskmessagequeue) << "an existing anchor is kept";

   psystem->destroy_task_message_queue();

   EXPECT_FALSE(psystem->m_ptaskmessagequeue);

   EXPECT_NO_THROW(psystem->destroy_task_message_queue());

}


TEST(SystemDepartments, FileServicesAreMadeTogetherLinkedAndInitializedWithTheSystem)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

#ifdef _WIN32
   ::veru_windows_common_factory(psystem->m_pfactoryProcess);
#endif

   psystem->create_file_services();

   ASSERT_TRUE(psystem->m_pfilesystem);
   ASSERT_TRUE(psystem->m_ppathsystem);
   ASSERT_TRUE(psystem->m_pdirectorysystem);

   EXPECT_EQ(psystem->file_system(), psystem->m_pfilesystem.m_p);
   EXPECT_EQ(psystem->m_pfilesystem->m_pdirectorysystem, psystem->m_pdirectorysystem.m_p);
   EXPECT_EQ(psystem->m_pfilesystem->m_ppathsystem, psystem->m_ppathsystem.m_p);
   EXPECT_EQ(psystem->m_ppathsystem->m_pdirectorysystem, psystem->m_pdirectorysystem.m_p);
   EXPECT_EQ(psystem->m_ppathsystem->m_pfilesystem, psystem->m_pfilesystem.m_p);
   EXPECT_EQ(psystem->m_pdirectorysystem->m_ppathsystem, psystem->m_ppathsystem.m_p);
   EXPECT_EQ(psystem->m_pdirectorysystem->m_pfilesystem, psystem->m_pfilesystem.m_p) << "the directory service reads files through the system's file service";
   EXPECT_EQ(psystem->m_pfilesystem->m_pcontext, psystem->m_pcontext);
   EXPECT_EQ(psystem->m_ppathsystem->m_pcontext, psystem->m_pcontext);
   EXPECT_EQ(psystem->m_pdirectorysystem->m_pcontext, psystem->m_pcontext);

#ifdef _WIN32
   EXPECT_NE(dynamic_cast < ::veru_windows_common::file_system * >(psystem->m_pfilesystem.m_p), nullptr);
   EXPECT_NE(dynamic_cast < ::veru_windows_common::path_system * >(psystem->m_ppathsystem.m_p), nullptr);
#endif

}


// The system's thread lets its services go as it ends while other threads still ask for them.
TEST(SystemDepartments, ServicesAskedForWhileTheyAreReleasedAreHeldAndNotMadeAgain)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

#ifdef _WIN32
   ::veru_windows_common_factory(psystem->m_pfactoryProcess);
#endif

   psystem->m_pfactoryProcess->add_factory_item < ::networking::networking, ::networking::networking >();

   psystem->create_file_services();

   ASSERT_TRUE(psystem->datetime());

   ASSERT_TRUE(psystem->networking());

   // Contexts and nodes find the services through the current system.
   ASSERT_EQ(::platform::current_system(), psystem.m_p);

   psystem->m_pnode = ::pointer < ::platform::node >::adopt(new ::platform::node());

   ::platform::set_system_node(psystem->m_pnode);

   auto pcontext = ::pointer < ::platform::context >::adopt(new ::platform::context());

   auto pnodeAsking = ::pointer < processless_node >::adopt(new processless_node());

   ::file::path_array patha;

   patha.add(::file::path("module.dll"));

   std::atomic < bool > bStop{ false };

   std::atomic < int > iAsked{ 0 };

   std::atomic < int > iWrongText{ 0 };

   // Exceptions raised on a task's thread ask the system's node for their call stack.
   auto ptaskRaising = ::pointer < ::task >::adopt(new ::task());

   std::thread threadRaising([&]()
   {

      ::set_current_task(ptaskRaising);

      auto papplicationAsking = ::pointer < ::platform::application >::adopt(new ::platform::application());

      while (!bStop)
      {

         ::exception exceptionRaised(::error_failed);

         papplicationAsking->command_for_key(12, {});

         papplicationAsking->publish_integers();

         psystem->merge_component_implementation("no_such_component");

      }

      ::set_current_task(nullptr);

   });

   std::thread thread([&]()
   {

      while (!bStop)
      {

         if (auto pdatetime = psystem->datetime())
         {

            iWrongText += pdatetime->seconds_text(0).is_empty() ? 1 : 0;

         }

         psystem->file_system();

         psystem->directory_system();

         psystem->node();

         psystem->networking();

         pcontext->get_path_system();

         pcontext->get_directory_system();

         pcontext->is_shortcut(::file::path("C:/a/x.lnk"));

         pcontext->resolve_shortcut(::file::path("C:/a/x.lnk"));

         pnodeAsking->are_modules_in_use(patha);

         iAsked++;

      }

   });

   while (iAsked < 100)
   {

      std::this_thread::yield();

   }

   psystem->release_services();

   const int iAskedAtRelease = iAsked;

   while (iAsked < iAskedAtRelease + 100)
   {

      std::this_thread::yield();

   }

   bStop = true;

   thread.join();

   threadRaising.join();

   EXPECT_EQ(iWrongText, 0);

   EXPECT_FALSE(psystem->datetime()) << "not made again once released";

   EXPECT_FALSE(psystem->m_pdatetime);

   EXPECT_FALSE(psystem->networking()) << "not made again once released";

   EXPECT_FALSE(psystem->file_system());

}
