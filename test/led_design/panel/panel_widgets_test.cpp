#include "led_design/panel/WidgetWithBackground.h"
#include "led_design/settings/NOP.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/box_layout.h"

#include "../../veru/nanoui/nanoui_test_support.h"
#include "../../veru/nanoui/recording_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   using ::Halvern_VestrelPro::ClickableWidget;
   using ::Halvern_VestrelPro::WidgetWithBackground;


   // Two groups on a screen: A and B in G, C in H; each item logs its callbacks.
   class drag_groups :
      public ::nanoui_test::fixture
   {
   public:


      ::pointer < ::nanoui::Widget > m_pG;
      ::pointer < ::nanoui::Widget > m_pH;
      ::pointer < ClickableWidget > m_pA;
      ::pointer < ClickableWidget > m_pB;
      ::pointer < ClickableWidget > m_pC;


      drag_groups()
      {

         m_pG = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(m_pscreen.get()));
         m_pG->m_point = { 0, 0 };
         m_pG->m_size = { 200, 100 };
         m_pH = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(m_pscreen.get()));
         m_pH->m_point = { 0, 150 };
         m_pH->m_size = { 200, 100 };
         m_pA = item(m_pG, "A", 0);
         m_pB = item(m_pG, "B", 100);
         m_pC = item(m_pH, "C", 0);

      }


      ::pointer < ClickableWidget > item(::nanoui::Widget * pgroup, const std::string & strName, int x)
      {

         auto p = ::pointer < ClickableWidget >::adopt(new ClickableWidget(pgroup, nullptr));
         p->m_point = { x, 0 };
         p->m_size = { 50, 20 };
         p->m_pwidgetDragGroup = pgroup;
         auto plog = &m_log;
         p->on_click = ::function_of < bool() >([plog, strName]() { plog->push_back(strName + ".click"); return false; });
         p->on_drop = ::function_of < void(ClickableWidget *, ::nanoui::Widget *) >([plog, strName](ClickableWidget * pthis, ::nanoui::Widget * pdragged)
         {
            plog->push_back(strName + ".drop(" + pthis->m_strId.c_str() + "," + pdragged->m_strId.c_str() + ")");
         });
         p->m_strId = strName.c_str();
         return p;

      }


      // Points on the screen of each item: A at 10,10, B at 110,10, C at 10,160.
      ::point_type < int > at(const std::string & str)
      {

         if (str == "A") return { 10, 10 };
         if (str == "B") return { 110, 10 };
         return { 10, 160 };

      }


      bool press(const std::string & str, bool bDouble = false) { return m_pscreen->mouse_button_event(at(str), 1, true, bDouble, 0); }
      bool release(const std::string & str) { return m_pscreen->mouse_button_event(at(str), 1, false, false, 0); }


      std::string log()
      {

         std::string str;
         for (auto & s : m_log) str += s + ";";
         m_log.clear();
         return str;

      }


   };


} // namespace


TEST(PanelWidgets, ASpacerKeepsItsSizeInAFillingRowAndDrawsNothing)
{

   ::nanoui_test::fixture f;

   auto prow = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(f.m_pscreen.get()));

   prow->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_horizontal, ::nanoui::e_alignment_fill, {}, 0));

   auto pspacer = ::pointer < ::NOP >::adopt(new ::NOP(prow.get(), 15, 0));

   ::nanoui_test::recording_context context;

   prow->m_size = { 300, 40 };

   prow->perform_layout(&context);

   EXPECT_EQ(pspacer->preferred_size(&context), (::size_type < int >{ 15, 0 }));

   context.m_calla.clear();

   pspacer->draw(&context);

   EXPECT_TRUE(context.m_calla.empty());

}


// Press and release by real screen events: the group holds the capture in between, so the
// release reaches the item under the pointer.
TEST(PanelWidgets, APressAndReleaseIsAClickOnOneItemADropOnAnotherOfItsGroupAndNothingAcrossGroups)
{

   struct case_t { const char * pszPress; const char * pszRelease; const char * pszLog; };

   const case_t cases[] =
   {
      { "A", "A", "A.click;" },
      { "A", "B", "B.drop(B,A);" },
      { "A", "C", "" },
   };

   for (const auto & c : cases)
   {

      drag_groups d;

      EXPECT_TRUE(d.press(c.pszPress));

      EXPECT_EQ(d.m_pscreen->m_pwidgetDragSource.get(), d.m_pA.get());

      EXPECT_EQ(d.m_pscreen->m_pwidgetDragGroup, d.m_pG.get());

      EXPECT_EQ(d.m_pscreen->m_pwidgetCapture.get(), d.m_pG.get()) << "the group hears the release first";

      d.release(c.pszRelease);

      EXPECT_EQ(d.log(), c.pszLog) << c.pszPress << " " << c.pszRelease;

      EXPECT_FALSE(d.m_pscreen->m_pwidgetDragSource) << c.pszRelease;

      EXPECT_FALSE(d.m_pscreen->m_pwidgetDragGroup) << c.pszRelease;

      EXPECT_FALSE(d.m_pscreen->m_pwidgetCapture) << c.pszRelease;

   }

   // A release that reaches an item of another group without the capture is no drop either.
   drag_groups d;

   d.press("A");

   EXPECT_TRUE(d.m_pC->mouse_button_event({ 5, 5 }, 1, false, false, 0));

   EXPECT_EQ(d.log(), "");

}


TEST(PanelWidgets, ASecondPressKeepsTheFirstSourceAndAnItemWithoutClicksIsNeverASource)
{

   drag_groups d;

   d.press("A");

   EXPECT_TRUE(d.press("B"));

   EXPECT_EQ(d.m_pscreen->m_pwidgetDragSource.get(), d.m_pA.get());

   d.release("A");

   EXPECT_EQ(d.log(), "A.click;");

   d.m_pB->on_click = {};

   EXPECT_TRUE(d.m_pB->mouse_button_event({ 5, 5 }, 1, true, false, 0));

   EXPECT_FALSE(d.m_pscreen->m_pwidgetDragSource);

   EXPECT_FALSE(d.m_pscreen->m_pwidgetCapture);

}


TEST(PanelWidgets, ADoubleClickEndsTheDragAndAnItemWithoutDoubleClickCountsOneClick)
{

   {

      drag_groups d;

      auto plog = &d.m_log;

      d.m_pA->on_double_click = ::procedure_of([plog]() { plog->push_back("A.double"); });

      d.press("A");

      EXPECT_TRUE(d.press("A", true));

      EXPECT_FALSE(d.m_pscreen->m_pwidgetDragSource);

      EXPECT_FALSE(d.m_pscreen->m_pwidgetDragGroup);

      d.release("B");

      EXPECT_EQ(d.log(), "A.double;");

   }

   drag_groups d;

   d.press("A");

   d.release("A");

   d.press("A", true);

   d.release("A");

   EXPECT_EQ(d.log(), "A.click;");

}


namespace
{


   // A container that names its current item and keeps the hover item it is told.
   class item_list :
      public ::nanoui::Widget
   {
   public:


      ::nanoui::Widget * m_pwidgetCurrent = nullptr;
      ::nanoui::Widget * m_pwidgetHover = nullptr;


      using ::nanoui::Widget::Widget;


      ::nanoui::Widget * current_item() override { return m_pwidgetCurrent; }
      ::nanoui::Widget * hover_item() override { return m_pwidgetHover; }
      void set_hover_item(::nanoui::Widget * pwidget) override { m_pwidgetHover = pwidget; }


   };


   class counted_background :
      public WidgetWithBackground
   {
   public:


      int m_iRedraws = 0;


      using WidgetWithBackground::WidgetWithBackground;


      void set_need_redraw(const ::rectangle_type < int > & rectangle, const ::function < void() > & callback) override { m_iRedraws++; }


   };


} // namespace


TEST(PanelWidgets, ABackgroundIsFilledInTheColourOfItsPlaceAndLeavingKeepsTheHoverItem)
{

   ::nanoui_test::fixture f;

   auto plist = ::pointer < item_list >::adopt(new item_list(f.m_pscreen.get()));

   const ::color::color colorNormal(38, 38, 38, 255), colorHover(63, 63, 63, 255), colorCurrent(127, 127, 127, 255);

   auto prow = ::pointer < counted_background >::adopt(new counted_background(plist.get(), colorNormal, colorHover, colorCurrent, nullptr));

   prow->m_point = { 3, 4 };

   prow->m_size = { 50, 20 };

   struct case_t { bool bCurrent; bool bHover; const char * pszFill; };

   const case_t cases[] =
   {
      { true, true, "ff7f7f7f" },
      { false, true, "ff3f3f3f" },
      { true, false, "ff7f7f7f" },
      { false, false, "ff262626" },
   };

   for (const auto & c : cases)
   {

      plist->m_pwidgetCurrent = c.bCurrent ? prow.get() : nullptr;

      plist->m_pwidgetHover = c.bHover ? prow.get() : nullptr;

      ::nanoui_test::recording_context context;

      prow->draw(&context);

      ASSERT_GE(context.m_calla.size(), 4u);

      EXPECT_EQ(context.m_calla[0], "begin_path");

      EXPECT_EQ(context.m_calla[1], std::string("fill_color ") + c.pszFill) << c.bCurrent << c.bHover;

      EXPECT_EQ(context.m_calla[2], "rect 3 4 50 20");

      EXPECT_EQ(context.m_calla[3], "fill");

   }

   plist->m_pwidgetHover = nullptr;

   EXPECT_FALSE(prow->mouse_enter_event({ 5, 5 }, true, 0));

   EXPECT_EQ(plist->m_pwidgetHover, prow.get());

   EXPECT_EQ(prow->m_iRedraws, 1);

   EXPECT_FALSE(prow->mouse_enter_event({ 5, 5 }, false, 0));

   EXPECT_EQ(plist->m_pwidgetHover, prow.get()) << "the list's own leave clears it";

   EXPECT_EQ(prow->m_iRedraws, 2);

   EXPECT_FALSE(prow->m_bHover);

}
