#include "../../platform/about_box_application.h"
#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/topic.h"
#include "veru/platform/application.h"
#include "../../timer/timer_test_support.h"

#include "veru/text/string_stream.h"
#include "veru/user/input/activation_token.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/interaction/item_base.h"
#include "veru/user/interaction/user_item.h"
#include "veru/user/interaction/veru_interaction.h"
#include "veru/windowing/veru_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>


namespace
{


   // Records the window commands that the base leaves to the full element.
   class command_interaction :
      public ::veru::user::interaction
   {
   public:


      std::vector < std::string > m_straCommand;
      ::user::activation_token * m_pactivationtokenDisplay = reinterpret_cast < ::user::activation_token * >(1);
      bool m_bThrowOnDestroy = false;
      int m_iDestroyed = 0;


      void window_minimize() override { m_straCommand.push_back("minimize"); }
      void window_maximize() override { m_straCommand.push_back("maximize"); }
      void window_close() override { m_straCommand.push_back("close"); }

      void display(::enum_display edisplay, ::user::activation_token * pactivationtoken) override
      {

         m_straCommand.push_back("display " + std::to_string(edisplay));

         m_pactivationtokenDisplay = pactivationtoken;

      }

      void destroy_window() override
      {

         m_iDestroyed++;

         ::veru::user::interaction::destroy_window();

         if (m_bThrowOnDestroy)
         {

            throw ::exception(::error_failed);

         }

      }


   };


   class timed_interaction :
      public ::veru::user::interaction
   {
   public:


      std::atomic < int > m_iTimerCalls { 0 };


      void on_timer(::timer * ptimer) override
      {

         if (ptimer->m_uTimer == 7)
         {

            m_iTimerCalls++;

         }

      }


   };


   class redraw_window :
      public ::veru::windowing::window
   {
   public:


      int m_iRedraws = 0;


      void redraw() override { m_iRedraws++; }


   };


   class cursor_interaction :
      public ::veru::user::interaction
   {
   public:


      std::vector < int > m_iaCursor;


      void set_cursor(::enum_cursor ecursor) override { m_iaCursor.push_back(ecursor); }


   };


   // Remembers where it was last put.
   class moved_window :
      public ::veru::windowing::window
   {
   public:


      ::point_i32 m_pointMoved { -1, -1 };


      void _set_position(const ::point_i32 & point) override { m_pointMoved = point; }


   };


   // The platform side of capture: the window says it holds it.
   class capturing_window :
      public ::veru::windowing::window
   {
   public:


      bool has_mouse_capture() override { return m_puserinteractionCapture.is_set(); }

      int m_iCreates = 0;

      void create_window() override { m_iCreates++; }

      // As a native window's: the platform capture only, the holder is the interaction's to forget.
      void release_mouse_capture() override {}


   };


   ::pointer < command_interaction > new_command_interaction()
   {

      return ::pointer < command_interaction >::adopt(new command_interaction());

   }


   void adopt_child(::veru::user::interaction * pinteractionParent, ::veru::user::interaction * pinteractionChild)
   {

      if (!pinteractionParent->m_pinteractionaChild)
      {

         pinteractionParent->m_pinteractionaChild = ::pointer < ::pointer_array < ::veru::user::interaction > >::adopt(new ::pointer_array < ::veru::user::interaction >());

      }

      pinteractionParent->m_pinteractionaChild->add(pinteractionChild);

      pinteractionChild->m_pinteractionParent = pinteractionParent;

   }


} // namespace


TEST(VeruInteraction, SystemCommandsByExactNameAndRestoreDropsTheToken)
{

   auto pinteraction = new_command_interaction();

   ::user::activation_token activationtoken;

   for (auto pszCommand : { "Minimize", "minimize ", "", "minimize", "maximize", "close", "about_box" })
   {

      pinteraction->handle_system_command(pszCommand, &activationtoken);

   }

   pinteraction->handle_system_command(nullptr, &activationtoken);

   pinteraction->handle_system_command("restore", &activationtoken);

   EXPECT_EQ((std::vector < std::string > { "minimize", "maximize", "close", "display 1" }), pinteraction->m_straCommand);

   EXPECT_EQ(nullptr, pinteraction->m_pactivationtokenDisplay);

   // The caption buttons give the same commands.
   pinteraction->m_straCommand.clear();

   pinteraction->on_minimize_button();

   pinteraction->on_maximize_button();

   pinteraction->on_close_button();

   EXPECT_EQ((std::vector < std::string > { "minimize", "maximize", "close" }), pinteraction->m_straCommand);

}


TEST(VeruInteraction, AChildSharesItsParentsWindowAndMakesNoneOfItsOwn)
{

   auto pinteractionParent = new_command_interaction();

   auto pinteractionChild = new_command_interaction();

   auto pwindow = ::pointer < capturing_window >::adopt(new capturing_window());

   pinteractionParent->set_veru_windowing_window(pwindow);

   adopt_child(pinteractionParent, pinteractionChild);

   EXPECT_EQ(static_cast < ::veru::windowing::window * >(pwindow.m_p), pinteractionChild->veru_windowing_window());

   EXPECT_FALSE(pinteractionChild->has_window());

   EXPECT_TRUE(pinteractionParent->has_window());

   EXPECT_EQ(pinteractionParent.m_p, pwindow->m_puserinteraction.m_p);

   EXPECT_FALSE(pinteractionParent->is_message_window()) << "a shown window, not a message-only one";

   EXPECT_FALSE(pinteractionParent->is_focusable());

   EXPECT_FALSE(pinteractionChild->is_thread_host()) << "the window names no host of its thread";

   EXPECT_FALSE(pinteractionParent->is_window_zoomed());

   pinteractionChild->create_window();

   EXPECT_EQ(1, pwindow->m_iCreates) << "the child's creation creates the window it shares";

   pinteractionParent->destroy_window();

   pinteractionParent->finalize();

   pwindow->finalize();

}


TEST(VeruInteraction, MouseCaptureBelongsToTheInteractionThatTookIt)
{

   auto pinteractionParent = new_command_interaction();

   auto pinteractionChild = new_command_interaction();

   auto pwindow = ::pointer < capturing_window >::adopt(new capturing_window());

   pinteractionParent->set_veru_windowing_window(pwindow);

   adopt_child(pinteractionParent, pinteractionChild);

   pinteractionChild->set_mouse_capture();

   EXPECT_EQ(static_cast < ::veru::user::interaction * >(pinteractionChild.m_p), pwindow->m_puserinteractionCapture.m_p);

   EXPECT_TRUE(pinteractionChild->has_mouse_capture());

   EXPECT_FALSE(pinteractionParent->has_mouse_capture());

   pinteractionParent->release_mouse_capture();

   EXPECT_TRUE(pinteractionChild->has_mouse_capture());

   EXPECT_FALSE(pinteractionParent->defer_release_mouse_capture());

   EXPECT_TRUE(pinteractionChild->defer_release_mouse_capture());

   EXPECT_FALSE(pwindow->m_puserinteractionCapture);

   pwindow->set_mouse_capture();

   EXPECT_TRUE(pinteractionParent->has_mouse_capture());

   pinteractionParent->destroy_window();

   pinteractionParent->finalize();

   pwindow->finalize();

}


TEST(VeruInteraction, DescribeAddsTheIdOnlyWhenItDiffersFromTheTypeName)
{

   auto pinteraction = new_command_interaction();

   auto strType = std::string(pinteraction->type_name());

   ::string_stream streamPlain;

   pinteraction->describe(streamPlain);

   EXPECT_EQ(strType + "  ", streamPlain.as_string().c_str());

   pinteraction->m_id = ::atom(strType.c_str());

   ::string_stream streamSame;

   pinteraction->describe(streamSame);

   EXPECT_EQ(strType + "  ", streamSame.as_string().c_str());

   pinteraction->m_id = ::atom("ok_button");

   ::string_stream streamNamed;

   pinteraction->describe(streamNamed);

   EXPECT_EQ(strType + "=ok_button  ", streamNamed.as_string().c_str());

}


TEST(VeruInteraction, DestroyWindowDestroysEveryChildAndLeavesTheParentList)
{

   auto pinteractionParent = new_command_interaction();

   auto pinteractionMiddle = new_command_interaction();

   auto pinteractionThrowing = new_command_interaction();

   auto pinteractionLast = new_command_interaction();

   adopt_child(pinteractionParent, pinteractionMiddle);

   adopt_child(pinteractionParent, pinteractionMiddle);

   adopt_child(pinteractionMiddle, pinteractionThrowing);

   // An empty place in the list is passed over.
   pinteractionMiddle->m_pinteractionaChild->add(nullptr);

   adopt_child(pinteractionMiddle, pinteractionLast);

   pinteractionThrowing->m_bThrowOnDestroy = true;

   pinteractionMiddle->destroy_window();

   EXPECT_EQ(1, pinteractionThrowing->m_iDestroyed);

   EXPECT_EQ(1, pinteractionLast->m_iDestroyed);

   EXPECT_FALSE(pinteractionMiddle->m_pinteractionaChild);

   EXPECT_EQ(0, pinteractionParent->m_pinteractionaChild->get_count());

   for (auto pinteraction : { pinteractionParent.m_p, pinteractionMiddle.m_p, pinteractionThrowing.m_p, pinteractionLast.m_p })
   {

      pinteraction->finalize();

   }

}


TEST(VeruInteraction, ChildrenForDestructionAreTakenDownTheTree)
{

   auto pinteractionParent = new_command_interaction();

   auto pinteractionChild = new_command_interaction();

   auto pinteractionGrandchild = new_command_interaction();

   adopt_child(pinteractionParent, pinteractionChild);

   adopt_child(pinteractionChild, pinteractionGrandchild);

   pinteractionParent->take_children_for_destruction();

   EXPECT_FALSE(pinteractionParent->m_pinteractionaChild);

   ASSERT_TRUE(pinteractionParent->m_pinteractionaChildDestroying);

   EXPECT_EQ(1, pinteractionParent->m_pinteractionaChildDestroying->get_count());

   EXPECT_FALSE(pinteractionChild->m_pinteractionaChild);

   EXPECT_TRUE(pinteractionChild->m_pinteractionaChildDestroying);

   for (auto pinteraction : { pinteractionParent.m_p, pinteractionChild.m_p, pinteractionGrandchild.m_p })
   {

      pinteraction->m_pinteractionaChildDestroying.release();

      pinteraction->finalize();

   }

}


TEST(VeruInteraction, WithoutAWindowFactoryThereIsNoWindowAndGeometryIsEmpty)
{

   auto pinteraction = new_command_interaction();

   EXPECT_ANY_THROW(pinteraction->veru_windowing_window());

   EXPECT_FALSE(pinteraction->has_window());

   ::rectangle_i32 rectangle { 1, 2, 3, 4 };

   pinteraction->get_window_rectangle(rectangle);

   EXPECT_EQ(::rectangle_i32 {}, rectangle);

   EXPECT_EQ(::rectangle_i32 {}, pinteraction->get_client_rectangle());

   EXPECT_ANY_THROW(pinteraction->windowing_query());

   // Hosted, it makes no window of its own, and still has none to ask.
   pinteraction->m_uFlags |= ::veru::user::interaction::e_flag_hosted;

   EXPECT_EQ(pinteraction->veru_windowing_window(), nullptr);

   EXPECT_ANY_THROW(pinteraction->windowing_query());

   pinteraction->m_uFlags &= ~(unsigned int) ::veru::user::interaction::e_flag_hosted;

   pinteraction->on_mouse_enter(nullptr);

   EXPECT_TRUE(pinteraction->m_uFlags & ::veru::user::interaction::e_flag_hover);

   pinteraction->on_mouse_leave(nullptr);

   EXPECT_FALSE(pinteraction->m_uFlags & ::veru::user::interaction::e_flag_hover);

}


TEST(VeruInteraction, TimersReachTheInteractionAndStopWithIt)
{

   auto pinteraction = ::pointer < timed_interaction >::adopt(new timed_interaction());

   // Before any timer there is nothing to kill.
   pinteraction->kill_timer(7);

   EXPECT_FALSE(pinteraction->m_ptimera);

   ASSERT_TRUE(pinteraction->set_timer(7, { 0, 0 }, {}, true));

   auto ptimera = pinteraction->m_ptimera;

   ASSERT_TRUE(pinteraction->set_timer(8, { 3600, 0 }, {}, true));

   EXPECT_EQ(ptimera.m_p, pinteraction->m_ptimera.m_p);

   ::pointer < ::timer > ptimerFast;

   ::pointer < ::timer > ptimerSlow;

   ASSERT_TRUE(ptimera->m_maptimer.lookup(7, ptimerFast));

   ASSERT_TRUE(ptimera->m_maptimer.lookup(8, ptimerSlow));

   EXPECT_TRUE(timer_test::poll_until([&]() { return pinteraction->m_iTimerCalls >= 3; }));

   pinteraction->kill_timer(8);

   ::pointer < ::timer > ptimerKilled;

   EXPECT_FALSE(ptimera->m_maptimer.lookup(8, ptimerKilled)) << "killed through the array";

   pinteraction->finalize();

   EXPECT_TRUE(timer_test::wait_thread_end(ptimerFast));

   EXPECT_TRUE(timer_test::wait_thread_end(ptimerSlow));

   EXPECT_FALSE(ptimera->m_bEnabled);

   EXPECT_FALSE(ptimera->m_pcallbackOwner);

   EXPECT_FALSE(pinteraction->set_timer(7, { 0, 0 }, {}, true));

}


TEST(VeruInteraction, AboutBoxGoesToTheContextApplicationWithTheToken)
{

   ::platform_test::about_box_application application;

   auto pinteraction = new_command_interaction();

   pinteraction->handle_system_command("about_box", nullptr);

   pinteraction->m_pcontext = &application;

   ::user::activation_token activationtoken;

   pinteraction->handle_system_command("about_box", &activationtoken);

   EXPECT_EQ(1, application.m_iAboutBoxes);

   EXPECT_EQ(&activationtoken, application.m_pactivationtokenAbout);

   pinteraction->m_pcontext = nullptr;

}


TEST(VeruInteraction, ColourAndThemeTopicsRedraw)
{

   auto pinteraction = new_command_interaction();

   auto pwindow = ::pointer < redraw_window >::adopt(new redraw_window());

   pinteraction->set_veru_windowing_window(pwindow);

   for (long long iTopic : { 0x10008Cll, 0x100097ll, 0x100098ll, 0x100099ll })
   {

      ::topic topic(::atom(0, iTopic));

      pinteraction->handle_topic(&topic, nullptr);

   }

   ::topic topicText(::atom("0x100097"));

   pinteraction->handle_topic(&topicText, nullptr);

   EXPECT_EQ(3, pwindow->m_iRedraws);

   pinteraction->on_mouse_leave(nullptr);

   EXPECT_EQ(4, pwindow->m_iRedraws) << "the pointer leaving redraws too";

   pinteraction->on_mouse_enter(nullptr);

   EXPECT_EQ(5, pwindow->m_iRedraws) << "and so does it coming";

   pinteraction->finalize();

   pwindow->finalize();

}


TEST(VeruInteraction, TheClientAreaIsADragItemThatMovesTheWindow)
{

   auto pinteraction = ::pointer < cursor_interaction >::adopt(new cursor_interaction());

   auto pitemClient = pinteraction->find_or_create_item(::e_element_client);

   ASSERT_TRUE(pinteraction->has_drag(pitemClient));

   EXPECT_EQ(2, pinteraction->get_item_base(pitemClient)->m_puseritem->m_iKind);

   ::item itemResize(::e_element_resize, -1);

   ::item itemOther(::e_element_item, 3);

   EXPECT_TRUE(pinteraction->drag_hover(pitemClient));

   EXPECT_TRUE(pinteraction->drag_hover(&itemResize));

   EXPECT_FALSE(pinteraction->drag_hover(&itemOther));

   EXPECT_EQ((std::vector < int > { 6, 12 }), pinteraction->m_iaCursor);

   pinteraction->drag_set_cursor(&itemOther, nullptr);

   pinteraction->drag_set_cursor(pitemClient, nullptr);

   EXPECT_EQ((std::vector < int > { 6, 12, 3 }), pinteraction->m_iaCursor) << "only an item with a drag sets its cursor, the drag's own";

   auto pwindow = ::pointer < moved_window >::adopt(new moved_window());

   pinteraction->set_veru_windowing_window(pwindow);

   bool bPosted = false;

   pinteraction->post_to_self_b(::procedure_of([&bPosted]() { bPosted = true; }));

   EXPECT_TRUE(bPosted) << "handed to the window, which runs it";

   pinteraction->set_position({ 12, 34 });

   EXPECT_EQ((::point_i32 { 12, 34 }), pwindow->m_pointMoved);

   // The drag's capture is the element's own, taken and given back.
   pinteraction->drag_set_mouse_capture();

   EXPECT_EQ(pwindow->m_puserinteractionCapture.m_p, static_cast < ::veru::user::interaction * >(pinteraction.m_p));

   pinteraction->drag_release_mouse_capture(nullptr);

   EXPECT_FALSE(pwindow->m_puserinteractionCapture);

   ::point_i32 point { -1, -1 };

   EXPECT_TRUE(pinteraction->drag_start(point, nullptr, pitemClient));

   EXPECT_EQ(::point_i32 {}, point);

   EXPECT_FALSE(pinteraction->drag_start(point, nullptr, &itemOther));

   EXPECT_FALSE(pinteraction->drag_shift(&itemOther, nullptr));

   pinteraction->finalize();

   pwindow->finalize();

}
