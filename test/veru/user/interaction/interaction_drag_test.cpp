#include "interaction_test_support.h"

#include "veru/message/mouse.h"
#include "veru/user/interaction/drag.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/interaction/item.h"
#include "veru/user/input/mouse.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>


using ::interaction_test::new_element;
using ::interaction_test::test_element;


namespace
{


   class drag_sized_element :
      public test_element
   {
   public:


      ::size_i32 m_sizeMinimum{};


      ::size_i32 get_minimum_size() override { return m_sizeMinimum; }

      std::vector < int > m_iaCursor;

      void set_cursor(::enum_cursor ecursor) override { m_iaCursor.push_back((int) ecursor); }


   };


   // Counts the shifts under way at once; each takes a while, as moving a window may.
   class slow_shift_element :
      public drag_sized_element
   {
   public:


      std::atomic < int > m_iShifting{ 0 };
      std::atomic < int > m_iMostAtOnce{ 0 };


      bool drag_shift(::item *, ::user::mouse *) override
      {
         const int iShifting = ++m_iShifting;
         int iMost = m_iMostAtOnce;
         while (iShifting > iMost && !m_iMostAtOnce.compare_exchange_weak(iMost, iShifting))
         {
         }
         std::this_thread::sleep_for(std::chrono::microseconds(200));
         m_iShifting--;
         return true;
      }


   };


   // A frame that owns its native window, last reported at (10, 20) with 300 by 200, with its
   // client item and resize grip registered for dragging.
   template < typename ELEMENT >
   struct drag_frame_of
   {

      ::pointer < ELEMENT > m_pframe = new_element < ELEMENT >("frame");
      ::pointer < ::item > m_pitemClient;
      ::pointer < ::item > m_pitemResize;
      ::pointer < ::interaction_test::fake_window > m_pwindow = ::interaction_test::give_window(m_pframe);


      drag_frame_of()
      {

         m_pframe->m_eflag |= ::user::e_flag_parent_link_only;

         auto & statePrevious = m_pframe->m_layout.state(::user::e_layout_previous_design);

         statePrevious.m_point = { 10, 20 };

         statePrevious.m_size = { 300, 200 };

         m_pitemClient = m_pframe->find_or_create_item(::e_element_client);

         m_pitemResize = m_pframe->find_or_create_item(::e_element_resize);

         m_pframe->add_drag(m_pitemClient, 2);

         m_pframe->add_drag(m_pitemResize, 1);

      }


      ~drag_frame_of()
      {

         m_pwindow->m_puserinteractionMouseCapture.release();

         m_pframe->finalize();

      }


      ::pointer < ::user::mouse > at(int x, int y)
      {

         auto pmouse = create_mouse_message(m_pframe);

         pmouse->m_pointScreen = { x, y };

         return pmouse;

      }


      ::point_i32 sketch_point() { return m_pframe->m_layout.state(::user::e_layout_sketch).m_point; }

      ::size_i32 sketch_size() { return m_pframe->m_layout.state(::user::e_layout_sketch).m_size; }


   };


   using drag_frame = drag_frame_of < drag_sized_element >;


} // namespace


TEST(InteractionDrag, DraggingTheClientAreaMovesTheFrameBySketchKeepingThePressOffset)
{

   drag_frame frame;

   ASSERT_TRUE(frame.m_pframe->start_drag(frame.m_pitemClient, frame.at(100, 100)));

   EXPECT_TRUE(::interaction_test::holds_capture(frame.m_pframe));

   EXPECT_TRUE(frame.m_pframe->drag_on_mouse_move(frame.at(130, 90)));

   EXPECT_EQ(frame.sketch_point(), (::point_i32{ 40, 10 }));

   EXPECT_EQ(frame.m_pframe->find_drag(frame.m_pitemClient)->m_ecursor, ::e_cursor_transfer);

   EXPECT_EQ(frame.m_pframe->count_of("3 drag_shift e_element_client set_position(x, y) = 40, 10"), 1);

   EXPECT_TRUE(frame.m_pframe->drag_on_button_up(frame.at(130, 90)));

   EXPECT_FALSE(::interaction_test::holds_capture(frame.m_pframe));

   // The drag is over: a move moves nothing and a second release answers false.
   EXPECT_FALSE(frame.m_pframe->drag_on_mouse_move(frame.at(0, 0)));

   EXPECT_EQ(frame.sketch_point(), (::point_i32{ 40, 10 }));

   EXPECT_FALSE(frame.m_pframe->drag_on_button_up(frame.at(0, 0)));

}


// Two threads move one drag at once: the element's lock lets one of them mark the drag busy, so
// the other finds it busy and shifts nothing.
TEST(InteractionDrag, TwoMovesAtOnceShiftTheDragOnlyOnce)
{

   drag_frame_of < slow_shift_element > frame;

   ASSERT_TRUE(frame.m_pframe->start_drag(frame.m_pitemClient, frame.at(100, 100)));

   frame.m_pframe->find_drag(frame.m_pitemClient)->m_ecursor = ::e_cursor_unmodified;

   constexpr int ROUNDS = 3000;

   std::atomic < int > iRound{ 0 };

   std::atomic < int > iDone{ 0 };

   auto move = [&]()
   {
      auto pmouse = frame.at(130, 90);
      for (int iRoundOwn = 1; iRoundOwn <= ROUNDS; iRoundOwn++)
      {
         // Both threads spin at the gate, so that they move as nearly together as they can.
         while (iRound.load() < iRoundOwn)
         {
         }
         frame.m_pframe->drag_on_mouse_move(pmouse);
         iDone++;
      }
   };

   std::thread threadA(move);

   std::thread threadB(move);

   for (int i = 1; i <= ROUNDS; i++)
   {

      iDone = 0;

      iRound = i;

      while (iDone.load() < 2)
      {

         std::this_thread::yield();

      }

   }

   threadA.join();

   threadB.join();

   EXPECT_EQ(frame.m_pframe->m_iMostAtOnce.load(), 1) << "shifts under way at once";

   EXPECT_TRUE(frame.m_pframe->drag_on_button_up(frame.at(130, 90)));

}


TEST(InteractionDrag, DraggingTheGripSizesFromThePreviousOriginDownToTheMinimum)
{

   drag_frame frame;

   ASSERT_TRUE(frame.m_pframe->start_drag(frame.m_pitemResize, frame.at(310, 220)));

   struct case_t { ::size_i32 m_sizeMinimum; ::point_i32 m_point; ::size_i32 m_size; };

   const case_t cases[] =
   {
      { { 0, 0 }, { 250, 260 }, { 240, 240 } },
      { { 0, 0 }, { 310, 220 }, { 300, 200 } },
      { { 0, 0 }, { 5, 8 }, { 0, 0 } },
      { { 50, 40 }, { 5, 8 }, { 50, 40 } },
      { { 50, 40 }, { -50, 400 }, { 50, 380 } },
      { { 50, 40 }, { 70, 59 }, { 60, 40 } },
   };

   for (auto & c : cases)
   {

      frame.m_pframe->m_sizeMinimum = c.m_sizeMinimum;

      EXPECT_TRUE(frame.m_pframe->drag_on_mouse_move(frame.at(c.m_point.x, c.m_point.y)));

      EXPECT_EQ(frame.sketch_size(), c.m_size) << c.m_point.x << ", " << c.m_point.y;

   }

   EXPECT_EQ(frame.m_pframe->find_drag(frame.m_pitemResize)->m_ecursor, ::e_cursor_size_bottom_right);

   EXPECT_TRUE(frame.m_pframe->drag_on_button_up(frame.at(0, 0)));

}


TEST(InteractionDrag, NoDragStartsOnAChildOrAZoomedOrFullScreenFrame)
{

   drag_frame frame;

   struct case_t { bool m_bOwnWindow; ::enum_display m_edisplay; };

   const case_t cases[] =
   {
      { false, ::e_display_normal },
      { true, ::e_display_zoomed },
      { true, ::e_display_full_screen },
   };

   for (auto & c : cases)
   {

      frame.m_pframe->m_eflag = c.m_bOwnWindow ? (frame.m_pframe->m_eflag | ::user::e_flag_parent_link_only) : (frame.m_pframe->m_eflag & ~::user::e_flag_parent_link_only);

      frame.m_pframe->m_layout.design().m_edisplay = c.m_edisplay;

      EXPECT_FALSE(frame.m_pframe->start_drag(frame.m_pitemClient, frame.at(100, 100))) << (int) c.m_edisplay;

      EXPECT_FALSE(::interaction_test::holds_capture(frame.m_pframe)) << (int) c.m_edisplay;

   }

   // The grip still sizes a child.
   EXPECT_TRUE(frame.m_pframe->start_drag(frame.m_pitemResize, frame.at(310, 220)));

   EXPECT_TRUE(frame.m_pframe->drag_on_button_up(frame.at(0, 0)));

   // An item that is not registered starts nothing.
   auto pitemOther = frame.m_pframe->find_or_create_item(::e_element_drop_down);

   EXPECT_FALSE(frame.m_pframe->start_drag(pitemOther, frame.at(1, 1)));

}


TEST(InteractionDrag, HoveringTheClientItemSetsTheArrowOnlyOnATopLevelAndTheGripAlways)
{

   ::interaction_test::cursor_scope cursors;

   drag_frame frame;

   EXPECT_TRUE(frame.m_pframe->drag_hover(frame.m_pitemClient));

   EXPECT_EQ(frame.m_pframe->find_drag(frame.m_pitemClient)->m_ecursor, ::e_cursor_arrow);

   // A pointer event that is no window message has no cursor to carry: the element shows it.
   frame.m_pframe->drag_set_cursor(frame.m_pitemClient, ::pointer < ::user::mouse >::adopt(new ::user::mouse()));

   EXPECT_EQ(frame.m_pframe->m_iaCursor, (std::vector < int >{ (int) ::e_cursor_arrow }));

   long long lparam = 0;

   auto pmessage = frame.m_pframe->message_from_os_message(::e_message_mouse_move, 0, lparam, 0);

   auto pmouse = dynamic_cast < ::message::mouse * >(pmessage.m_p);

   frame.m_pframe->drag_set_cursor(frame.m_pitemClient, pmouse);

   EXPECT_EQ(frame.m_pframe->m_iaCursor.size(), 1u) << "a window message carries it";

   EXPECT_EQ(::interaction_test::cursor_kind(pmouse), (int) ::e_cursor_arrow);

   auto pparent = new_element("parent");

   auto pchild = new_element("child");

   pchild->set_parent(pparent);

   auto pitemClient = pchild->find_or_create_item(::e_element_client);

   auto pitemResize = pchild->find_or_create_item(::e_element_resize);

   pchild->add_drag(pitemClient, 2);

   pchild->add_drag(pitemResize, 1);

   EXPECT_FALSE(pchild->drag_hover(pitemClient));

   EXPECT_EQ(pchild->find_drag(pitemClient)->m_ecursor, ::e_cursor_unmodified);

   EXPECT_TRUE(pchild->drag_hover(pitemResize));

   EXPECT_EQ(pchild->find_drag(pitemResize)->m_ecursor, ::e_cursor_size_bottom_right);

   ::interaction_test::release_tree(pparent);

}
