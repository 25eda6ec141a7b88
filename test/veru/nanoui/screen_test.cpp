#include "nanoui_test_support.h"
#include "shape_recording_context.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/state.h"
#include "veru/nano2d/text_box.h"

#include "veru/nanoui/text_box.h"
#include "veru/user/input/enum_key.h"

#include <gtest/gtest.h>


namespace
{


   // Records the drawing calls of the tooltip; texts are 10 wide a byte and 20 high.
   class tooltip_recording_context :
      public ::nano2d::context
   {
   public:


      std::vector < std::string > m_calla;
      std::vector < float > m_faRoundedRect;
      std::vector < float > m_faMoveTo;
      std::vector < float > m_faTextBox;
      float m_fAlpha = -1.f;


      tooltip_recording_context()
      {
         m_pstate = ::pointer < ::nano2d::state >::adopt(new ::nano2d::state());
         m_pstate->reset();
      }

      void text_align(int iAlign) override { m_pstate->text_align = iAlign; }

      float text_bounds(float x, float y, const ::string & str, float * pfBounds) override
      {
         const float w = 10.f * (float) str.length();
         const float dx = m_pstate->text_align & 2 ? -w / 2.f : 0.f;
         if (pfBounds)
         {
            pfBounds[0] = x + dx; pfBounds[1] = y; pfBounds[2] = x + dx + w; pfBounds[3] = y + 20.f;
         }
         return x + dx + w;
      }

      void text_character_offsets(::numeric_array < double > & daLeft, ::numeric_array < double > & daRight, const ::string & str, int, int) override
      {
         daLeft.set_size(str.length());
         daRight.set_size(str.length());
         for (long long i = 0; i < str.length(); i++) { daLeft[i] = 10.0 * (double) i; daRight[i] = 10.0 * (double) (i + 1); }
      }

      void text_metrics(float *, float *, float * pfLine) override { if (pfLine) *pfLine = 20.f; }
      void global_alpha(float fAlpha) override { m_fAlpha = fAlpha; }
      void begin_path() override { m_calla.push_back("begin_path"); }
      void rounded_rect(float x, float y, float w, float h, float) override { m_faRoundedRect = { x, y, w, h }; }
      void move_to(float x, float y) override { m_faMoveTo = { x, y }; }
      void line_to(float, float) override {}
      void fill() override { m_calla.push_back("fill"); }
      void draw_text_box(float x, float y, ::nano2d::text_box * ptextbox) override
      {
         m_calla.push_back("draw_text_box");
         m_faTextBox = { x, y, (float) (ptextbox ? ptextbox->rows.get_count() : 0) };
      }


   };


} // namespace


TEST(NanouiScreen, TooltipWaitsStrictlyMoreThanHalfASecondAndFadesIn)
{
   EXPECT_FLOAT_EQ(::nanoui::Screen::tooltip_opacity(1.125), 1.f);
   EXPECT_FLOAT_EQ(::nanoui::Screen::tooltip_opacity(2.0), 1.f);
   EXPECT_FLOAT_EQ(::nanoui::Screen::tooltip_opacity(0.75), 0.4f);
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 100, 100, 140, 120 });
   pa->m_strTooltip = "tip";
   fixture.m_pscreen->on_mouse_move({ 110, 110 }, false, 0);
   struct case_t { long long iNanosecond; bool bDrawn; };
   const case_t cases[] = { { 500000000, false }, { 500000001, true } };
   for (auto & c : cases)
   {
      fixture.m_pscreen->m_timeNow = { 1000, c.iNanosecond };
      tooltip_recording_context context;
      fixture.m_pscreen->draw_widgets(&context);
      EXPECT_EQ(!context.m_calla.empty(), c.bDrawn) << c.iNanosecond;
   }
}


TEST(NanouiScreen, AShortTooltipIsDrawnAsOneRow)
{
   // The short form was measured and then never drawn.
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 100, 100, 140, 120 });
   pa->m_strTooltip = "tip";
   fixture.m_pscreen->on_mouse_move({ 110, 110 }, false, 0);
   fixture.m_pscreen->m_timeNow = { 1002, 0 };
   tooltip_recording_context context;
   fixture.m_pscreen->draw_widgets(&context);
   const std::vector < std::string > expected = { "begin_path", "fill", "draw_text_box" };
   EXPECT_EQ(context.m_calla, expected);
   ASSERT_EQ(context.m_faTextBox.size(), 3u);
   EXPECT_EQ(context.m_faTextBox[2], 1.f) << "one row";
   EXPECT_EQ(context.m_faTextBox[0], 120.f - 15.f) << "centred under the widget";
   EXPECT_EQ(context.m_faTextBox[1], 130.f);
   EXPECT_EQ(context.m_fAlpha, 1.f);
}


TEST(NanouiScreen, TooltipNearTheLeftEdgeIsShiftedRight)
{
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 0, 0, 10, 10 });
   pa->m_strTooltip = "a long tooltip text";
   fixture.m_pscreen->on_mouse_move({ 5, 5 }, false, 0);
   fixture.m_pscreen->m_timeNow = { 1001, 0 };
   tooltip_recording_context context;
   fixture.m_pscreen->draw_widgets(&context);
   ASSERT_EQ(context.m_faRoundedRect.size(), 4u);
   // h = 70 after the break: the anchor at 5 moves to h + 8, so the box's margin starts at the edge.
   EXPECT_EQ(context.m_faTextBox[0], 8.f);
   EXPECT_EQ(context.m_faRoundedRect[0], 4.f);
   EXPECT_EQ(context.m_faMoveTo[0], 5.f) << "the arrow keeps pointing at the widget";
}


TEST(NanouiScreen, APressOutsideAFocusedModalWindowIsDropped)
{
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 300, 0, 350, 50 });
   auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(fixture.m_pscreen.get()));
   pwindow->m_point = { 0, 0 };
   pwindow->m_size = { 100, 100 };
   pwindow->m_bModal = true;
   auto pb = fixture.add(pwindow.get(), "b", { 10, 10, 50, 50 });
   pb->request_focus();
   fixture.m_log.clear();
   EXPECT_FALSE(fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 310, 10 }, 0, false));
   EXPECT_TRUE(fixture.m_log.empty());
   EXPECT_TRUE(pb->focused());
}


TEST(NanouiScreen, MiddleButtonDragsNothingAndAPressOverNothingClearsFocus)
{
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 0, 0, 50, 50 });
   pa->request_focus();
   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_middle, { 200, 200 }, 0, false);
   EXPECT_FALSE(fixture.m_pscreen->m_bDragActive);
   EXPECT_TRUE(pa->focused());
   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 200, 200 }, 0, false);
   EXPECT_FALSE(pa->focused());
   EXPECT_TRUE(fixture.m_pscreen->m_focuspath.is_empty());
}


TEST(NanouiScreen, AReleaseElsewhereReachesThePressedWidgetToo)
{
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 0, 0, 50, 50 });
   auto pb = fixture.add(fixture.m_pscreen.get(), "b", { 100, 0, 150, 50 });
   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 10, 10 }, 0, false);
   fixture.m_log.clear();
   fixture.m_pscreen->on_button_up(::appearance::e_button_kind_left, { 110, 10 }, 0);
   const std::vector < std::string > expectedElsewhere = { "a up 110,10", "b up 10,10" };
   EXPECT_EQ(fixture.m_log, expectedElsewhere);
   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 10, 10 }, 0, false);
   fixture.m_log.clear();
   fixture.m_pscreen->on_button_up(::appearance::e_button_kind_left, { 12, 10 }, 0);
   const std::vector < std::string > expectedSame = { "a up 12,10" };
   EXPECT_EQ(fixture.m_log, expectedSame);
   EXPECT_FALSE(fixture.m_pscreen->m_pwidgetDrag);
}


// A widget that takes the capture on its press hears the release alone; the release still ends
// the drag, so the next press finds its own widget.
TEST(NanouiScreen, AReleaseToTheCaptureWidgetEndsTheDragTheSamePressStarted)
{
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 0, 0, 50, 50 });
   auto pb = fixture.add(fixture.m_pscreen.get(), "b", { 100, 0, 150, 50 });
   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 10, 10 }, 0, false);
   ASSERT_TRUE(fixture.m_pscreen->m_bDragActive);
   pa->set_mouse_capture();
   fixture.m_log.clear();
   fixture.m_pscreen->on_button_up(::appearance::e_button_kind_left, { 120, 10 }, 0);
   const std::vector < std::string > expectedCapture = { "a up 120,10" };
   EXPECT_EQ(fixture.m_log, expectedCapture);
   EXPECT_FALSE(fixture.m_pscreen->m_bDragActive);
   pa->release_mouse_capture();
   pb->request_focus();
   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 200, 200 }, 0, false);
   EXPECT_FALSE(pb->focused()) << "a press over nothing clears the focus";
   fixture.m_pscreen->on_button_up(::appearance::e_button_kind_left, { 200, 200 }, 0);
   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 110, 10 }, 0, false);
   EXPECT_EQ(fixture.m_pscreen->m_pwidgetDrag.get(), pb.get());
}


TEST(NanouiScreen, FocusMovesLeafFirstOutAndRootFirstIn)
{
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 0, 0, 100, 100 });
   auto pa1 = fixture.add(pa.get(), "a1", { 0, 0, 10, 10 });
   auto pb = fixture.add(fixture.m_pscreen.get(), "b", { 0, 0, 100, 100 });
   auto pb1 = fixture.add(pb.get(), "b1", { 0, 0, 10, 10 });
   pa1->request_focus();
   fixture.m_log.clear();
   pb1->request_focus();
   const std::vector < std::string > expected = { "a1 blur", "a blur", "b focus", "b1 focus" };
   EXPECT_EQ(fixture.m_log, expected);
   fixture.m_log.clear();
   fixture.m_pscreen->on_key_down(12, 0, 0, "a");
   fixture.m_pscreen->on_character('a');
   const std::vector < std::string > expectedKeys = { "b1 key", "b key", "b character", "b1 character" };
   EXPECT_EQ(fixture.m_log, expectedKeys);
}


TEST(NanouiScreen, CursorFollowsTheWidgetUnderThePointer)
{
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 0, 0, 50, 50 });
   pa->m_iCursor = ::nanoui::e_cursor_text;
   fixture.m_pscreen->on_mouse_move({ 10, 10 }, false, 0);
   EXPECT_STREQ(fixture.m_phost->m_strCursor.c_str(), "text_select");
   fixture.m_pscreen->on_mouse_move({ 200, 10 }, false, 0);
   EXPECT_STREQ(fixture.m_phost->m_strCursor.c_str(), "arrow");
   EXPECT_EQ(fixture.m_pscreen->m_uBackgroundColor, 0xff514c4cu);
}


TEST(NanouiScreen, BindingTakesTheHostsClientSize)
{
   ::nanoui_test::fixture fixture;
   EXPECT_EQ(fixture.m_pscreen->m_size, (::size_type < int >{ 400, 300 }));
   EXPECT_TRUE(fixture.m_phost->m_bUpdateMarked);
   EXPECT_TRUE(fixture.m_phost->m_bRedrawAll);
   fixture.m_pscreen->set_size({ 200, 100 });
   EXPECT_EQ(fixture.m_phost->m_sizeClient, (::size_type < int >{ 200, 100 })) << "the host follows";
}


namespace
{


   // Takes every button and records the button bits it was given.
   class button_recording_widget :
      public ::nanoui::Widget
   {
   public:

      std::vector < int > m_iaButton;

      explicit button_recording_widget(::nanoui::Widget * pparent) : ::nanoui::Widget(pparent) { m_size = { 100, 100 }; }

      bool mouse_button_event(const ::point_type < int > &, int iButton, bool, bool, long long) override
      {
         m_iaButton.push_back(iButton);
         return true;
      }

   };


} // namespace


TEST(NanouiScreen, DelegateOperationsAnswerAsTheTreeDoes)
{
   ::nanoui_test::fixture fixture;
   auto pscreen = fixture.m_pscreen.get();
   EXPECT_EQ(pscreen->m_iModifiers, 0) << "a new screen holds no modifiers";
   auto pwidget = ::pointer < button_recording_widget >::adopt(new button_recording_widget(pscreen));
   pscreen->on_button_down(::appearance::e_button_kind_right, { 10, 10 }, 0, false);
   EXPECT_TRUE(pscreen->on_button_up(::appearance::e_button_kind_right, { 10, 10 }, 0)) << "the widget took the release";
   EXPECT_EQ(pwidget->m_iaButton, (std::vector < int >{ ::nanoui::e_mouse_button_right, ::nanoui::e_mouse_button_right }));
   // Keys and characters: answered by a focused widget only.
   EXPECT_FALSE(pscreen->on_key_up(::user::e_key_a, 0, 0));
   EXPECT_FALSE(pscreen->on_character('a'));
   auto pbox = ::pointer < ::nanoui::TextBox >::adopt(new ::nanoui::TextBox(pscreen, "x"));
   pbox->m_bEditable = true;
   pbox->request_focus();
   EXPECT_TRUE(pscreen->on_key_up(::user::e_key_a, 0, 0));
   EXPECT_TRUE(pscreen->on_character('a'));
   // The pointer coming and going is the tree's to answer: nothing here takes it.
   EXPECT_FALSE(pscreen->on_mouse_enter({ 10, 10 }, 0));
   EXPECT_TRUE(pscreen->m_bMouseFocus);
   pscreen->on_mouse_leave();
   EXPECT_FALSE(pscreen->m_bMouseFocus);
   // A capture asks the host to capture the mouse.
   pscreen->set_mouse_capture(pwidget.get());
   EXPECT_TRUE(fixture.holds_capture());
   pscreen->release_mouse_capture();
}


namespace
{


   // A window that counts the focus it loses.
   class blur_counting_window :
      public ::nanoui::Window
   {
   public:

      int m_cBlurs = 0;

      using ::nanoui::Window::Window;

      bool focus_event(bool bFocused) override
      {
         m_cBlurs += bFocused ? 0 : 1;
         return ::nanoui::Window::focus_event(bFocused);
      }

   };


} // namespace


TEST(NanouiScreen, DisposingAFocusedWindowEmptiesTheFocusPathWithoutFocusEvents)
{
   ::nanoui_test::fixture fixture;
   auto pwindow = ::pointer < blur_counting_window >::adopt(new blur_counting_window(fixture.m_pscreen.get(), "w"));
   fixture.m_pscreen->update_focus(pwindow.get());
   ASSERT_EQ(fixture.m_pscreen->m_focuspath.first().get(), pwindow.get());
   fixture.m_pscreen->dispose_window(pwindow.get());
   EXPECT_TRUE(fixture.m_pscreen->m_focuspath.is_empty());
   EXPECT_EQ(pwindow->m_cBlurs, 0);
   // The screen's own contents: its background over its whole area.
   ::nanoui_test::shape_recording_context context;
   fixture.m_pscreen->draw_contents(&context);
   EXPECT_EQ(context.m_calla, (std::vector < std::string >{ "begin_path", "rect 0 0 400 300", "fill_color ff514c4c", "fill" }));
}
