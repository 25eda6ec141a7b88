#include "veru/exception/exception.h"
#include "veru/user/input/mouse.h"
#include "veru/trace/trace_statement.h"
#include "veru/trace/tracer.h"
#include "veru/user/interaction/drag.h"
#include "veru/user/interaction/drag_client.h"
#include "veru/user/interaction/item.h"
#include "veru/user/interaction/item_base.h"
#include "veru/user/interaction/user_item.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>


namespace
{


   using dragclient_log = std::vector < std::string >;


   class dragclient_tracer :
      public ::tracer
   {
   public:


      dragclient_log * m_plog = nullptr;


      void trace(::trace_statement & statement) override
      {

         m_plog->push_back(statement.as_string().c_str());

      }


   };


   // Logs each hook it is asked for and each trace line, in one sequence.
   class dragclient_probe :
      public ::user::drag_client
   {
   public:


      dragclient_log m_log;
      dragclient_log m_logTrace;
      dragclient_tracer m_tracer;
      bool m_bAccept = true;
      bool m_bHover = true;
      bool m_bReenter = false;
      bool m_bReenteredMove = true;
      bool m_bShiftThrows = false;
      bool m_bFinishInShift = false;
      ::point_i32 m_pointStart;
      // Added to a message point: the hooks' own cursor coordinates differ from the message's.
      ::point_i32 m_pointCursorOffset;
      ::point_i32 m_pointShifted;


      dragclient_probe()
      {

         m_tracer.m_plog = &m_log;

      }


      // The point lines of every shift would bury the hook calls.
      void keep_traces_apart() { m_tracer.m_plog = &m_logTrace; }


      ::tracer * tracer() override { return &m_tracer; }
      void drag_set_mouse_capture() override { m_log.push_back("capture"); }
      bool drag_hover(::item *) override { m_log.push_back("hover"); return m_bHover; }
      void drag_release_mouse_capture(::user::mouse *) override { m_log.push_back("release"); }
      void drag_set_cursor(::item *, ::user::mouse *) override { m_log.push_back("cursor"); }


      bool drag_start(::point_i32 & point, ::user::mouse *, ::item *) override
      {

         m_log.push_back("start");

         point = m_pointStart;

         return m_bAccept;

      }


      ::point_i32 & drag_cursor_position(::point_i32 & point, ::item *, const ::point_i32 & pointMessage) override
      {

         point = pointMessage + m_pointCursorOffset;

         return point;

      }


      bool drag_shift(::item * pitem, ::user::mouse * pmouse) override
      {

         m_log.push_back("shift");

         if (m_bShiftThrows)
         {

            throw ::exception(::error_failed, "shift failed");

         }

         // As a window closed from the loop that the move re-entered.
         if (m_bFinishInShift)
         {

            finalize();

         }

         drag_point(m_pointShifted, pitem, pmouse);

         if (m_bReenter)
         {

            m_bReenteredMove = drag_on_mouse_move(pmouse);

         }

         return true;

      }


   };


   ::pointer < dragclient_probe > dragclient_new()
   {

      return ::pointer < dragclient_probe >::adopt(new dragclient_probe());

   }


   ::pointer < ::user::mouse > dragclient_mouse(::point_i32 point)
   {

      auto pmouse = ::pointer < ::user::mouse >::adopt(new ::user::mouse());

      pmouse->m_pointScreen = point;

      return pmouse;

   }


   // A draggable item of the client whose press is recorded at the point.
   ::pointer < ::item > dragclient_pressed_item(dragclient_probe * pclient, ::enum_element eelement, ::point_i32 point)
   {

      auto pitem = pclient->find_or_create_item(eelement);

      pclient->add_drag(pitem, 1);

      pclient->get_item_base(pitem)->m_puseritem->m_pmessage = dragclient_mouse(point);

      return pitem;

   }


   // A client that is dragging its client area, pressed at (100, 70) with the window at (10, 20).
   ::pointer < dragclient_probe > dragclient_dragging(::enum_cursor ecursor = ::e_cursor_unmodified)
   {

      auto pclient = dragclient_new();

      pclient->m_pointStart = { 10, 20 };

      auto pitem = dragclient_pressed_item(pclient, ::e_element_client, { 100, 70 });

      pclient->find_drag(pitem)->m_ecursor = ecursor;

      EXPECT_TRUE(pclient->drag_on_button_down(pitem));

      pclient->m_log.clear();

      return pclient;

   }


} // namespace


TEST(DragClient, RegistrationMakesOneRecordAndKeepsTheFirstKind)
{

   auto pclient = dragclient_new();

   auto pitem = pclient->find_or_create_item(::e_element_client);

   pclient->add_drag(pitem, 2);

   auto pdrag = pclient->find_drag(pitem);

   ASSERT_NE(pdrag, nullptr);
   EXPECT_EQ(pdrag->m_pitem.m_p, pitem.m_p);
   EXPECT_TRUE(pclient->has_drag(pitem));
   EXPECT_EQ(pclient->get_item_base(pitem)->m_puseritem->m_iKind, 2);

   pclient->add_drag(pitem, 1);

   EXPECT_EQ(pclient->find_drag(pitem), pdrag);
   EXPECT_EQ(pclient->m_mapDrag.get_count(), 1);
   EXPECT_EQ(pclient->get_item_base(pitem)->m_puseritem->m_iKind, 2) << "a second registration stores nothing";

}


TEST(DragClient, ItemsThatNameNothingOrWereNeverRegisteredHaveNoRecord)
{

   auto pclient = dragclient_new();

   // Registered, yet their identity points at nothing.
   auto pitemNoIndex = ::pointer < ::item >::adopt(new ::item(::e_element_item, -1));
   auto pitemNone = ::pointer < ::item >::adopt(new ::item(::e_element_none, -1));

   pclient->add_drag(pitemNoIndex, 1);
   pclient->add_drag(pitemNone, 1);

   auto pitemUnregistered = pclient->find_or_create_item(::e_element_resize);

   struct case_t { const char * name; ::item * pitem; };

   const case_t cases[] =
   {
      { "null", nullptr },
      { "item kind without index", pitemNoIndex },
      { "no kind without index", pitemNone },
      { "never registered", pitemUnregistered },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(pclient->find_drag(c.pitem), nullptr) << c.name;
      EXPECT_FALSE(pclient->has_drag(c.pitem)) << c.name;

      ::point_i32 point;

      pclient->drag_point(point, c.pitem, dragclient_mouse({ 3, 4 }));

      EXPECT_TRUE((point == ::point_i32{ 3, 4 })) << c.name << ": without a press the point follows the cursor";

   }

}


TEST(DragClient, ButtonDownCapturesAndRemembersWhereCursorAndThingWere)
{

   auto pclient = dragclient_new();

   pclient->m_pointStart = { 10, 20 };
   pclient->m_pointCursorOffset = { 1, -1 };

   auto pitem = dragclient_pressed_item(pclient, ::e_element_client, { 100, 70 });

   auto pdrag = pclient->find_drag(pitem);

   pdrag->m_bBusy = true;

   EXPECT_TRUE(pclient->drag_on_button_down(pitem));

   EXPECT_EQ(pclient->m_log, (dragclient_log{ "::is_set(pdrag)", "start", "capture", "drag_on_button_down return true" }));
   EXPECT_TRUE(pdrag->m_bDrag);
   EXPECT_FALSE(pdrag->m_bBusy);
   EXPECT_TRUE((pdrag->m_pointLButtonDown == ::point_i32{ 101, 69 })) << "the press in the hooks' cursor coordinates";
   EXPECT_TRUE((pdrag->m_pointInitial == ::point_i32{ 10, 20 }));
   EXPECT_EQ(pclient->m_pdragCurrent.m_p, pdrag);

}


TEST(DragClient, ResizeGripTracesItsPressBeforeStarting)
{

   auto pclient = dragclient_new();

   auto pitem = dragclient_pressed_item(pclient, ::e_element_resize, { 5, 5 });

   EXPECT_TRUE(pclient->drag_on_button_down(pitem));

   EXPECT_EQ(pclient->m_log, (dragclient_log{ "::is_set(pdrag)", "drag_on_button_down element_resize", "start", "capture", "drag_on_button_down return true" }));

}


TEST(DragClient, ButtonDownThatCannotStartLeavesNoDrag)
{

   enum enum_case { e_case_null_item, e_case_no_record, e_case_no_press, e_case_refused };

   struct case_t { const char * name; enum_case ecase; dragclient_log log; };

   const case_t cases[] =
   {
      { "null item", e_case_null_item, {} },
      { "no record", e_case_no_record, {} },
      { "no press recorded", e_case_no_press, { "::is_set(pdrag)" } },
      { "refused by the element", e_case_refused, { "::is_set(pdrag)", "start" } },
   };

   for (const auto & c : cases)
   {

      auto pclient = dragclient_new();

      ::pointer < ::item > pitem;

      if (c.ecase == e_case_no_record)
      {

         pitem = pclient->find_or_create_item(::e_element_client);

      }
      else if (c.ecase != e_case_null_item)
      {

         pitem = dragclient_pressed_item(pclient, ::e_element_client, { 1, 2 });

      }

      if (c.ecase == e_case_no_press)
      {

         pclient->get_item_base(pitem)->m_puseritem->m_pmessage.release();

      }

      pclient->m_bAccept = c.ecase != e_case_refused;

      EXPECT_FALSE(pclient->drag_on_button_down(pitem)) << c.name;
      EXPECT_EQ(pclient->m_log, c.log) << c.name;
      EXPECT_FALSE(pclient->m_pdragCurrent) << c.name;

      if (pclient->find_drag(pitem))
      {

         EXPECT_FALSE(pclient->find_drag(pitem)->m_bDrag) << c.name;

      }

   }

}


TEST(DragClient, DragPointKeepsTheOffsetOfThePress)
{

   struct case_t { ::point_i32 pointCursor; ::point_i32 pointLButtonDown; ::point_i32 pointInitial; ::point_i32 pointExpected; };

   const case_t cases[] =
   {
      { { 120, 80 }, { 100, 70 }, { 10, 20 }, { 30, 30 } },
      { { 130, 45 }, { 100, 50 }, { 10, 20 }, { 40, 15 } },
      { { 0, 0 }, { 50, 60 }, { -5, 300 }, { -55, 240 } },
      // Held at the ends of the coordinates, not wrapped round to the other end.
      { { INT_MAX, INT_MIN }, { -1, 1 }, { 0, 0 }, { INT_MAX, INT_MIN } },
      { { 0, 0 }, { INT_MIN, INT_MAX }, { INT_MAX, INT_MIN }, { INT_MAX, INT_MIN } },
      { { INT_MIN, INT_MAX }, { INT_MIN, INT_MAX }, { INT_MIN, INT_MAX }, { INT_MIN, INT_MAX } },
   };

   for (const auto & c : cases)
   {

      auto pclient = dragclient_new();

      auto pitem = pclient->find_or_create_item(::e_element_client);

      pclient->add_drag(pitem, 2);

      auto pdrag = pclient->find_drag(pitem);

      pdrag->m_pointLButtonDown = c.pointLButtonDown;
      pdrag->m_pointInitial = c.pointInitial;

      ::point_i32 point{ 7, 7 };

      auto & pointResult = pclient->drag_point(point, pitem, dragclient_mouse(c.pointCursor));

      EXPECT_EQ(&pointResult, &point);
      EXPECT_EQ(point.x, c.pointExpected.x) << c.pointCursor.x << ", " << c.pointCursor.y;
      EXPECT_EQ(point.y, c.pointExpected.y) << c.pointCursor.x << ", " << c.pointCursor.y;

   }

}


TEST(DragClient, DragPointTracesEveryPointItWorksWith)
{

   auto pclient = dragclient_new();

   pclient->m_pointCursorOffset = { 5, -5 };

   auto pitem = pclient->find_or_create_item(::e_element_client);

   pclient->add_drag(pitem, 2);

   pclient->find_drag(pitem)->m_pointLButtonDown = { 100, 70 };
   pclient->find_drag(pitem)->m_pointInitial = { 10, 20 };

   ::point_i32 point;

   pclient->drag_point(point, pitem, dragclient_mouse({ 115, 85 }));

   const dragclient_log logExpected =
   {
      "drag_client::drag_point",
      "pointLButtonDown2 : (100, 70)",
      "pointInitial : (10, 20)",
      "pointAbsolute : (115, 85)",
      "pointCursor : (120, 80)",
      "pointDrag : (30, 30)",
   };

   EXPECT_EQ(pclient->m_log, logExpected);

}


TEST(DragClient, MoveWhileDraggingShiftsAndShowsTheCursorUnlessLeftAlone)
{

   struct case_t { ::enum_cursor ecursor; dragclient_log log; };

   const case_t cases[] =
   {
      { ::e_cursor_unmodified, { "shift" } },
      { ::e_cursor_hand, { "shift", "cursor" } },
   };

   for (const auto & c : cases)
   {

      auto pclient = dragclient_dragging(c.ecursor);

      pclient->keep_traces_apart();

      EXPECT_TRUE(pclient->drag_on_mouse_move(dragclient_mouse({ 120, 80 }))) << c.ecursor;

      EXPECT_EQ(pclient->m_log, c.log) << c.ecursor;
      EXPECT_TRUE((pclient->m_pointShifted == ::point_i32{ 30, 30 })) << c.ecursor;
      EXPECT_FALSE(pclient->m_pdragCurrent->m_bBusy) << c.ecursor;
      EXPECT_TRUE(pclient->m_pdragCurrent->m_bDrag) << c.ecursor;

   }

}


TEST(DragClient, MoveWithoutADragOrWhileBusyDoesNothing)
{

   auto pclient = dragclient_new();

   EXPECT_FALSE(pclient->drag_on_mouse_move(dragclient_mouse({ 1, 1 })));

   auto pclientBusy = dragclient_dragging(::e_cursor_hand);

   pclientBusy->m_pdragCurrent->m_bBusy = true;

   EXPECT_FALSE(pclientBusy->drag_on_mouse_move(dragclient_mouse({ 1, 1 })));

   EXPECT_TRUE(pclient->m_log.empty());
   EXPECT_TRUE(pclientBusy->m_log.empty());

}


TEST(DragClient, MoveReenteredFromTheShiftIsIgnored)
{

   auto pclient = dragclient_dragging(::e_cursor_hand);

   pclient->m_bReenter = true;

   pclient->keep_traces_apart();

   EXPECT_TRUE(pclient->drag_on_mouse_move(dragclient_mouse({ 120, 80 })));

   EXPECT_FALSE(pclient->m_bReenteredMove);
   EXPECT_EQ(pclient->m_log, (dragclient_log{ "shift", "cursor" }));

}


TEST(DragClient, AShiftThatFailsLeavesTheDragFreeForTheNextMove)
{

   auto pclient = dragclient_dragging(::e_cursor_hand);

   pclient->keep_traces_apart();

   pclient->m_bShiftThrows = true;

   EXPECT_THROW(pclient->drag_on_mouse_move(dragclient_mouse({ 110, 75 })), ::exception);

   EXPECT_FALSE(pclient->m_pdragCurrent->m_bBusy);

   pclient->m_bShiftThrows = false;

   pclient->m_log.clear();

   EXPECT_TRUE(pclient->drag_on_mouse_move(dragclient_mouse({ 120, 80 }))) << "the next move still drags";

   EXPECT_EQ(pclient->m_log, (dragclient_log{ "shift", "cursor" }));

   EXPECT_TRUE((pclient->m_pointShifted == ::point_i32{ 30, 30 }));

}


TEST(DragClient, HoverAsksTheElementAndShowsTheCursorUnlessLeftAlone)
{

   struct case_t { ::enum_cursor ecursor; bool bHover; dragclient_log log; };

   const case_t cases[] =
   {
      { ::e_cursor_unmodified, true, { "hover" } },
      { ::e_cursor_unmodified, false, { "hover" } },
      { ::e_cursor_size_bottom_right, true, { "hover", "cursor" } },
      { ::e_cursor_size_bottom_right, false, { "hover", "cursor" } },
   };

   for (const auto & c : cases)
   {

      auto pclient = dragclient_new();

      pclient->m_bHover = c.bHover;

      auto pitem = pclient->find_or_create_item(::e_element_resize);

      pclient->add_drag(pitem, 1);

      pclient->find_drag(pitem)->m_ecursor = c.ecursor;

      EXPECT_EQ(pclient->drag_on_mouse_hover(pitem, dragclient_mouse({ 3, 4 })), c.bHover) << c.ecursor << " " << c.bHover;
      EXPECT_EQ(pclient->m_log, c.log) << c.ecursor << " " << c.bHover;

   }

   auto pclient = dragclient_new();

   EXPECT_FALSE(pclient->drag_on_mouse_hover(nullptr, dragclient_mouse({ 3, 4 })));
   EXPECT_FALSE(pclient->drag_on_mouse_hover(pclient->find_or_create_item(::e_element_client), dragclient_mouse({ 3, 4 })));
   EXPECT_TRUE(pclient->m_log.empty());

}


TEST(DragClient, ButtonUpReleasesTheCaptureOnceAndEndsTheDrag)
{

   auto pclient = dragclient_dragging(::e_cursor_hand);

   ::pointer < ::user::drag > pdrag = pclient->m_pdragCurrent;

   EXPECT_TRUE(pclient->drag_on_button_up(dragclient_mouse({ 1, 1 })));

   EXPECT_EQ(pclient->m_log, (dragclient_log{ "release" }));
   EXPECT_FALSE(pclient->m_pdragCurrent);
   EXPECT_FALSE(pdrag->m_bDrag);
   EXPECT_FALSE(pdrag->m_bBusy);

   EXPECT_FALSE(pclient->drag_on_button_up(dragclient_mouse({ 1, 1 })));
   EXPECT_FALSE(pclient->drag_on_mouse_move(dragclient_mouse({ 1, 1 })));
   EXPECT_EQ(pclient->m_log, (dragclient_log{ "release" }));

}


TEST(DragClient, SecondStartReplacesTheCurrentDrag)
{

   auto pclient = dragclient_dragging();

   auto pitemGrip = dragclient_pressed_item(pclient, ::e_element_resize, { 5, 5 });

   EXPECT_TRUE(pclient->start_drag(pitemGrip, dragclient_mouse({ 5, 5 })));

   EXPECT_EQ(pclient->m_pdragCurrent.m_p, pclient->find_drag(pitemGrip));

}


TEST(DragClient, FinishingFinishesEveryRecordAndForgetsThem)
{

   auto pclient = dragclient_dragging();

   ::pointer < ::user::drag > pdrag = pclient->m_pdragCurrent;

   EXPECT_EQ(pclient->finalize(), (long long) ::e_flag_finalized);

   EXPECT_TRUE(pdrag->has_flag(::e_flag_finalized));
   EXPECT_TRUE(pclient->has_flag(::e_flag_finalized));
   EXPECT_EQ(pclient->m_mapDrag.get_count(), 0);
   EXPECT_FALSE(pclient->m_pdragCurrent);
   EXPECT_EQ(pclient->m_mapItemBase.get_count(), 0);
   EXPECT_EQ(pdrag->m_countReference, 1);

}



TEST(DragClient, AClientFinishedWhileItShiftsEndsTheMoveWithoutItsRecord)
{

   auto pclient = dragclient_dragging(::e_cursor_hand);

   pclient->keep_traces_apart();

   pclient->m_bFinishInShift = true;

   EXPECT_TRUE(pclient->drag_on_mouse_move(dragclient_mouse({ 120, 80 })));

   EXPECT_TRUE((pclient->m_pointShifted == ::point_i32{ 120, 80 })) << "the record went with the client: the point follows the cursor";
   EXPECT_FALSE(pclient->m_pdragCurrent);

   EXPECT_FALSE(pclient->drag_on_mouse_move(dragclient_mouse({ 130, 90 })));
   EXPECT_FALSE(pclient->drag_on_button_up(dragclient_mouse({ 130, 90 })));
   EXPECT_EQ(pclient->m_log, (dragclient_log{ "shift", "cursor" }));

}
