#include "nanoui_test_support.h"
#include "shape_recording_context.h"
#include "veru/exception/exception.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/group_layout.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/tab_widget.h"
#include "veru/user/interaction/enum_element.h"
#include "veru/user/interaction/item.h"

#include <gtest/gtest.h>


namespace
{


   struct tab_fixture :
      public ::nanoui_test::fixture
   {

      ::pointer < ::nanoui::TabWidget > m_ptabwidget;
      ::nanoui_test::shape_recording_context m_context;
      std::vector < long long > m_iaChanged;

      tab_fixture()
      {
         m_ptabwidget = ::pointer < ::nanoui::TabWidget >::adopt(new ::nanoui::TabWidget(m_pscreen.get(), "sans-bold"));
         m_ptabwidget->m_size = { 200, 100 };
      }

      void listen()
      {
         m_ptabwidget->m_callbackTabChanged = ::function_of < void(long long) >([this](long long iId) { m_iaChanged.push_back(iId); });
      }

      void insert(std::initializer_list < const char * > list)
      {
         for (auto psz : list)
         {
            m_ptabwidget->insert_tab(m_ptabwidget->m_straCaption.get_count(), psz);
         }
         m_ptabwidget->defer_layout(&m_context);
      }

      std::string message_of(const std::function < void() > & procedure)
      {
         try
         {
            procedure();
         }
         catch (const ::exception & exception)
         {
            return exception.m_strMessage.c_str();
         }
         return "no exception";
      }

   };


   std::vector < int > offsets_of(::nanoui::TabWidgetBase * ptabwidget)
   {
      std::vector < int > ia;
      for (auto i : ptabwidget->m_iaOffset)
      {
         ia.push_back(i);
      }
      return ia;
   }


} // namespace


TEST(NanouiTabWidget, HeadersAreMeasuredFromTheCaptions)
{
   tab_fixture fixture;
   auto pbase = ::pointer < ::nanoui::TabWidgetBase >::adopt(new ::nanoui::TabWidgetBase(fixture.m_pscreen.get(), "sans"));
   // Without tabs, before any measuring, the frame's top line has no gap: it runs from the left edge on.
   pbase->m_size = { 200, 100 };
   ::nanoui_test::shape_recording_context contextEmpty;
   pbase->draw(&contextEmpty);
   EXPECT_EQ(contextEmpty.calls("move_to"), (std::vector < std::string >{ "move_to 0.5 21.5", "move_to 0 21.5", "move_to 0.5 20.5", "move_to 0 20.5" }));
   EXPECT_EQ(contextEmpty.calls("begin_path").size(), 4u) << "each line and each frame a path of its own";
   EXPECT_EQ(pbase->preferred_size(&fixture.m_context, true), (::size_type < int >{ 1, 26 }));
   pbase->insert_tab(0, "abc");
   pbase->insert_tab(1, "def");
   pbase->perform_layout(&fixture.m_context, true);
   EXPECT_EQ(pbase->tab_height(), 20);
   EXPECT_EQ(offsets_of(pbase.get()), (std::vector < int >{ 0, 50, 100 }));
   EXPECT_EQ(pbase->preferred_size(&fixture.m_context, true), (::size_type < int >{ 101, 26 }));
   EXPECT_EQ(pbase->m_iCloseWidth, 10);
   pbase->m_iFontSize = 30;
   EXPECT_EQ(pbase->tab_height(), 30 + 2 * pbase->m_ptheme->m_iTabVerticalPadding) << "a size of its own before the theme's";
}


TEST(NanouiTabWidget, InsertingKeepsOrMovesTheActiveTab)
{
   tab_fixture fixture;
   fixture.insert({ "a", "b", "c" });
   fixture.listen();
   fixture.m_ptabwidget->m_iActive = 1;
   const long long iIdB = fixture.m_ptabwidget->selected_id();
   fixture.m_ptabwidget->insert_tab(0, "before");
   EXPECT_EQ(fixture.m_ptabwidget->m_iActive, 2);
   EXPECT_EQ(fixture.m_ptabwidget->selected_id(), iIdB);
   const long long iIdNew = fixture.m_ptabwidget->insert_tab(2, "at");
   EXPECT_EQ(fixture.m_ptabwidget->selected_id(), iIdNew);
   EXPECT_TRUE(fixture.m_iaChanged.empty());
   EXPECT_THROW(fixture.m_ptabwidget->insert_tab(6, "past"), ::exception);
   EXPECT_THROW(fixture.m_ptabwidget->insert_tab(-1, "before"), ::exception);
   EXPECT_EQ(fixture.m_ptabwidget->m_straCaption.get_count(), 5);
}


TEST(NanouiTabWidget, ErasingTheActiveTabActivatesItsNeighbour)
{
   struct case_t { long long m_iActive; long long m_iActiveAfter; const char * m_pszCaptionAfter; };
   const case_t casea[] = { { 0, 0, "b" }, { 2, 1, "b" }, { 1, 0, "a" } };
   for (auto & c : casea)
   {
      tab_fixture fixture;
      fixture.insert({ "a", "b", "c" });
      fixture.listen();
      fixture.m_ptabwidget->m_iActive = c.m_iActive;
      fixture.m_ptabwidget->erase_tab(fixture.m_ptabwidget->m_iaId[c.m_iActive]);
      EXPECT_EQ(fixture.m_ptabwidget->m_iActive, c.m_iActiveAfter) << c.m_iActive;
      EXPECT_STREQ(fixture.m_ptabwidget->m_straCaption[fixture.m_ptabwidget->m_iActive].c_str(), c.m_pszCaptionAfter);
      EXPECT_EQ(fixture.m_iaChanged, (std::vector < long long >{ fixture.m_ptabwidget->selected_id() }));
   }
}


TEST(NanouiTabWidget, AClickOnACloseButtonErasesItsTab)
{
   struct case_t { bool m_bHovered; bool m_bPressed; std::vector < std::string > m_straLeft; };
   const case_t casea[] = {
      { true, true, { "a", "c" } },
      // A release over the button alone, with no press on it, erases nothing.
      { false, false, { "a", "b", "c" } },
      { true, false, { "a", "b", "c" } },
   };
   for (auto & c : casea)
   {
      tab_fixture fixture;
      fixture.m_ptabwidget->m_bCanClose = true;
      fixture.insert({ "a", "b", "c" });
      std::vector < long long > iaClosed;
      fixture.m_ptabwidget->m_callbackClose = ::function_of < void(long long) >([&](long long iId) { iaClosed.push_back(iId); });
      const long long iIdSecond = fixture.m_ptabwidget->m_iaId[1];
      const int px = fixture.m_ptabwidget->m_ptheme->m_iTabHorizontalPadding;
      const ::point_type < int > pointClose{ fixture.m_ptabwidget->m_iaOffset[2] - (px - 3), fixture.m_ptabwidget->m_ptheme->m_iTabVerticalPadding + 1 };
      ASSERT_EQ(fixture.m_ptabwidget->tab_at(pointClose, true)->m_eelement, ::e_element_close_button);
      if (c.m_bHovered)
      {
         EXPECT_TRUE(fixture.m_ptabwidget->mouse_motion_event(pointClose, {}, false, 0));
         EXPECT_EQ(fixture.m_ptabwidget->m_iHoveredClose, 1);
      }
      if (c.m_bPressed)
      {
         fixture.m_ptabwidget->mouse_button_event(pointClose, ::nanoui::e_mouse_button_left, true, false, 0);
         EXPECT_EQ(fixture.m_ptabwidget->m_iPressedClose, 1);
      }
      fixture.m_phost->m_rectanglesRedraw.clear();
      EXPECT_TRUE(fixture.m_ptabwidget->mouse_button_event(pointClose, ::nanoui::e_mouse_button_left, false, false, 0));
      EXPECT_EQ(fixture.m_ptabwidget->m_iPressedClose, -1);
      std::vector < std::string > straLeft;
      for (auto & str : fixture.m_ptabwidget->m_straCaption)
      {
         straLeft.push_back(str.c_str());
      }
      EXPECT_EQ(straLeft, c.m_straLeft) << c.m_bHovered << c.m_bPressed;
      const bool bErased = c.m_straLeft.size() == 2;
      EXPECT_EQ(iaClosed, bErased ? std::vector < long long >{ iIdSecond } : std::vector < long long >{});
      using rectangles = std::vector < ::rectangle_type < int > >;
      const rectangles rectanglesRedrawn = bErased ? rectangles{ { 0, 0, 200, 100 } } : rectangles{};
      EXPECT_EQ(fixture.m_phost->m_rectanglesRedraw, rectanglesRedrawn) << "an erase redraws the widget";
      if (c.m_bHovered && !bErased)
      {
         EXPECT_TRUE(fixture.m_ptabwidget->mouse_enter_event({ 0, 0 }, false, 0)) << "leaving ends the hover";
         EXPECT_EQ(fixture.m_ptabwidget->m_iHoveredClose, -1);
         EXPECT_FALSE(fixture.m_ptabwidget->mouse_enter_event({ 0, 0 }, false, 0));
      }
   }
}


TEST(NanouiTabWidget, UnknownIdsAndStaleHeadersThrow)
{
   tab_fixture fixture;
   fixture.insert({ "a" });
   EXPECT_EQ(fixture.message_of([&] { fixture.m_ptabwidget->tab_index(7); }), "TabWidgetBase::tab_index(): not found!");
   EXPECT_EQ(fixture.message_of([&] { fixture.m_ptabwidget->erase_tab(7); }), "TabWidgetBase::tab_index(): not found!");
   fixture.m_ptabwidget->insert_tab(1, "b");
   // The pending layout measures the new tab first.
   EXPECT_EQ(fixture.message_of([&] { fixture.m_ptabwidget->draw(&fixture.m_context); }), "no exception");
   fixture.m_ptabwidget->m_straCaption.add("stale");
   EXPECT_EQ(fixture.message_of([&] { fixture.m_ptabwidget->draw(&fixture.m_context); }), "Must run TabWidget::perform_layout() after adding/removing tabs!");
}


TEST(NanouiTabWidget, APressOnAHeaderActivatesItOnce)
{
   tab_fixture fixture;
   fixture.insert({ "abc", "def" });
   fixture.listen();
   EXPECT_TRUE(fixture.m_ptabwidget->mouse_button_event({ 60, 10 }, ::nanoui::e_mouse_button_left, true, false, 0));
   EXPECT_EQ(fixture.m_ptabwidget->m_iActive, 1);
   fixture.m_ptabwidget->mouse_button_event({ 60, 10 }, ::nanoui::e_mouse_button_left, false, false, 0);
   fixture.m_ptabwidget->mouse_button_event({ 70, 10 }, ::nanoui::e_mouse_button_left, true, false, 0);
   EXPECT_EQ(fixture.m_iaChanged, (std::vector < long long >{ 1 }));
   // Below the header row nothing is hit.
   fixture.m_ptabwidget->mouse_button_event({ 10, 21 }, ::nanoui::e_mouse_button_left, true, false, 0);
   EXPECT_EQ(fixture.m_ptabwidget->m_iActive, 1);
   EXPECT_EQ(fixture.m_ptabwidget->tab_at({ 10, 21 }, true)->m_iItem, -1);
   EXPECT_EQ(fixture.m_ptabwidget->tab_at({ 10, 21 }, false)->m_iItem, 0);
}


TEST(NanouiTabWidget, DraggingAHeaderPastTheMiddleSwapsIt)
{
   for (bool bCanDrag : { false, true })
   {
      tab_fixture fixture;
      fixture.insert({ "abc", "def" });
      fixture.m_ptabwidget->m_bCanDrag = bCanDrag;
      const long long iIdFirst = fixture.m_ptabwidget->m_iaId[0];
      fixture.m_ptabwidget->mouse_button_event({ 10, 10 }, ::nanoui::e_mouse_button_left, true, false, 0);
      EXPECT_EQ(fixture.m_ptabwidget->m_iDraggedTab, bCanDrag ? 0 : -1);
      // The span of both headers is 0 to 100: 60 is past its middle, 45 not yet.
      fixture.m_ptabwidget->mouse_motion_event({ 45, 10 }, { 35, 0 }, true, 0);
      EXPECT_EQ(fixture.m_ptabwidget->m_iaId[0], iIdFirst);
      // The dragged header is drawn where the pointer took it.
      ::nanoui_test::shape_recording_context contextDrag;
      fixture.m_ptabwidget->draw(&contextDrag);
      EXPECT_EQ(contextDrag.has("rounded_rect 35.5 1.5 50 24 2"), bCanDrag);
      fixture.m_ptabwidget->mouse_motion_event({ 60, 10 }, { 15, 0 }, true, 0);
      EXPECT_EQ(fixture.m_ptabwidget->m_iaId[1] == iIdFirst, bCanDrag);
      EXPECT_EQ(fixture.m_ptabwidget->selected_id(), iIdFirst);
      // And back left past the middle, onto the first place.
      fixture.m_ptabwidget->mouse_motion_event({ 40, 10 }, { -20, 0 }, true, 0);
      EXPECT_EQ(fixture.m_ptabwidget->m_iaId[0], iIdFirst);
      fixture.m_ptabwidget->mouse_button_event({ 40, 10 }, ::nanoui::e_mouse_button_left, false, false, 0);
      EXPECT_EQ(fixture.m_ptabwidget->m_iDraggedTab, -1);
   }
}


TEST(NanouiTabWidget, OnlyTheActiveTabsContentShows)
{
   tab_fixture fixture;
   auto pfirst = fixture.add(fixture.m_ptabwidget.get(), "first", { 0, 0, 10, 10 });
   auto psecond = fixture.add(fixture.m_ptabwidget.get(), "second", { 0, 0, 10, 10 });
   fixture.m_ptabwidget->append_tab("one", pfirst.get());
   const long long iIdSecond = fixture.m_ptabwidget->append_tab("two", psecond.get());
   EXPECT_TRUE(pfirst->visible());
   EXPECT_FALSE(psecond->visible());
   // The widest and the tallest page, within the margins, under the headers.
   pfirst->m_size = { 300, 10 };
   psecond->m_size = { 10, 40 };
   EXPECT_EQ(fixture.m_ptabwidget->preferred_size(&fixture.m_context, true), (::size_type < int >{ 306, 72 }));
   pfirst->m_size = psecond->m_size = { 10, 10 };
   fixture.m_ptabwidget->perform_layout(&fixture.m_context, true);
   EXPECT_EQ(psecond->m_point, (::point_type < int >{ 3, 24 }));
   EXPECT_EQ(psecond->m_size, (::size_type < int >{ 194, 73 }));
   fixture.m_ptabwidget->mouse_button_event({ 60, 10 }, ::nanoui::e_mouse_button_left, true, false, 0);
   EXPECT_FALSE(pfirst->visible());
   EXPECT_TRUE(psecond->visible_recursive());
   fixture.m_ptabwidget->m_iActive = 0;
   EXPECT_FALSE(psecond->visible_recursive());
   fixture.m_ptabwidget->m_iActive = 1;
   fixture.m_ptabwidget->erase_tab(iIdSecond);
   EXPECT_TRUE(pfirst->visible_recursive()) << "the tab taking over shows its page, with no one listening";
   EXPECT_EQ(fixture.m_ptabwidget->m_children.get_count(), 1);
   EXPECT_FALSE(psecond->m_pwidgetParent);
   fixture.m_ptabwidget->erase_tab(fixture.m_ptabwidget->selected_id());
   EXPECT_EQ(fixture.m_ptabwidget->selected_id(), -1) << "no tabs left";
}


TEST(NanouiTabWidget, ARightClickOpensTheContextPopupAndTheNextClickClosesIt)
{
   tab_fixture fixture;
   fixture.insert({ "abc", "def" });
   fixture.m_ptabwidget->m_point = { 20, 30 };
   long long iIdAsked = -1;
   ::pointer < ::nanoui::Button > pbutton;
   ::pointer < ::nanoui_test::logging_widget > plogged;
   fixture.m_ptabwidget->m_callbackPopup = ::function_of < ::nanoui::Popup * (long long, ::nanoui::Screen *) >([&](long long iId, ::nanoui::Screen * pscreen)
   {
      iIdAsked = iId;
      auto ppopup = ::pointer < ::nanoui::Popup >::adopt(new ::nanoui::Popup(pscreen, nullptr));
      pbutton = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(ppopup.get(), "Close"));
      plogged = fixture.add(ppopup.get(), "item", { 0, 0, 50, 20 });
      return ppopup.get();
   });
   EXPECT_TRUE(fixture.m_ptabwidget->mouse_button_event({ 60, 10 }, ::nanoui::e_mouse_button_right, true, false, 0));
   ASSERT_TRUE(fixture.m_ptabwidget->m_ppopupContext);
   auto ppopup = fixture.m_ptabwidget->m_ppopupContext;
   EXPECT_EQ(iIdAsked, fixture.m_ptabwidget->m_iaId[1]);
   EXPECT_EQ(ppopup->m_point, (::point_type < int >{ 20 + 60 + 8, 30 + 10 - 6 }));
   EXPECT_EQ(ppopup->m_iAnchorOffset, 8);
   EXPECT_TRUE(dynamic_cast < ::nanoui::GroupLayout * >(ppopup->m_playout.get()));
   EXPECT_EQ(pbutton->m_iFlags, ::nanoui::e_button_right);
   EXPECT_EQ(pbutton->m_iIconPosition, ::nanoui::e_icon_position_right);
   // Over the pop-up's item, in the pop-up's coordinates, and over the second header.
   fixture.m_ptabwidget->mouse_button_event({ 88 - 20 + 2, 34 - 30 + 3 }, ::nanoui::e_mouse_button_left, true, false, 0);
   ASSERT_FALSE(fixture.m_log.empty());
   EXPECT_EQ(fixture.m_log[0], "item down 2,3") << "the click reaches the pop-up";
   EXPECT_FALSE(fixture.m_ptabwidget->m_ppopupContext);
   EXPECT_LT(fixture.m_pscreen->m_children.find_first(ppopup.get()), 0);
   EXPECT_EQ(fixture.m_ptabwidget->m_iActive, 0) << "the closing click goes to the pop-up only";
}
