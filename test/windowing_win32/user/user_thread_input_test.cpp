#include "../../veru/user/interaction/interaction_test_support.h"

#include "veru/platform/application.h"
#include "veru/platform/entry.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/user/thread/thread.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>


namespace
{


   // Starts a window's user thread from the entry's thread and asks, on that user thread,
   // whether its input is attached to the main thread's: only an attached input detaches.
   class attaching_application :
      public ::platform::application
   {
   public:


      static inline std::atomic < int > s_iDetached{ -1 };


      int on_system_main() override
      {

         auto pelement = ::interaction_test::new_element("input host");

         auto pwindow = ::interaction_test::give_window(pelement);

         auto puserthread = ::pointer < ::user::thread >::adopt(new ::user::thread());

         puserthread->initialize(pelement);

         puserthread->initialize_user_thread(pwindow);

         try
         {

            puserthread->create_thread_synchronously({});

         }
         catch (const ::exception &)
         {

         }

         std::atomic < bool > bRan{ false };

         puserthread->post_procedure(::task_test::make_procedure([&bRan]()
         {

            s_iDetached = ::AttachThreadInput(::GetCurrentThreadId(), (DWORD) ::main_thread_id(), FALSE) ? 1 : 0;

            bRan = true;

         }));

         for (int i = 0; i < 300 && !bRan; i++)
         {

            ::Sleep(10);

         }

         puserthread->request_finish();

         ::task_test::wait_thread_end(puserthread);

         pelement->m_pwindow.release();

         ::interaction_test::release_tree(pelement);

         return 0;

      }


   };


} // namespace


TEST(UserThreadInput, AWindowThreadSharesTheInputOfTheMainThreadWhichHasItsQueueFirst)
{

   // A thread of its own stands for the program's main thread: it has no queue before the entry.
   std::thread threadMain([]()
   {

      auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

      psystem->initialize_factory();

      psystem->m_pfactoryProcess->add_factory_item < ::platform::node, ::platform::node >();

      ::platform::run_entry(psystem, {}, ::pointer < ::factory::factory_item_interface >::adopt(new ::factory::factory_item < attaching_application, ::platform::application >()));

      psystem->m_papplication.release();

   });

   threadMain.join();

   EXPECT_EQ(attaching_application::s_iDetached, 1) << "-1: the user thread did not run; 0: its input was not attached";

}
