#include "nanoui_test_support.h"
#include "shape_recording_context.h"
#include "veru/function/callable_function.h"
#include "veru/message/action_context.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/combo_box.h"
#include "veru/nanoui/group_layout.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/vscroll_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>


namespace
{


   ::string_array combo_items(int iCount)
   {
      ::string_array stra;
      for (int i = 0; i < iCount; i++)
      {
         ::string str;
         str.format("item %d", i);
         stra.add(str);
      }
      return stra;
   }


   ::string_array short_items(std::initializer_list < const char * > list)
   {
      ::string_array stra;
      for (auto psz : list)
      {
         stra.add(psz);
      }
      return stra;
   }


   // A host that records the frames asked of it: the rectangles and the posts.
   class redraw_recording_host :
      public ::user::interaction
   {
   public:

      std::vector < ::rectangle_type < int > > m_rectanglea;
      int m_cPosts = 0;

      void set_need_redraw(const std::vector < ::rectangle_type < int > > & rectangles, const ::function < void() > &) override
      {
         m_rectanglea.insert(m_rectanglea.end(), rectangles.begin(), rectangles.end());
      }

      void post_redraw() override
      {
         m_cPosts++;
      }

   };


   struct combo_fixture :
      public ::nanoui_test::fixture
   {

      ::pointer < ::nanoui::ComboBox > m_pcombobox;
      std::vector < long long > m_iaCalled;
      ::nanoui_test::shape_recording_context m_context;

      explicit combo_fixture(int iCount = 3)
      {
         m_pcombobox = ::pointer < ::nanoui::ComboBox >::adopt(new ::nanoui::ComboBox(m_pscreen.get(), combo_items(iCount)));
         m_pcombobox->m_callback = ::function_of < void(long long) >([this](long long i) { m_iaCalled.push_back(i); });
      }

      ::nanoui::Button * button(long long i) { return dynamic_cast < ::nanoui::Button * >(m_pcombobox->m_pwidgetContainer->m_children[i].get()); }

      std::vector < bool > pushed()
      {
         std::vector < bool > ba;
         for (auto & pchild : m_pcombobox->m_pwidgetContainer->m_children)
         {
            ba.push_back(dynamic_cast < ::nanoui::Button * >(pchild.get())->m_bPushed);
         }
         return ba;
      }

      // A press on an item of the open list, through the screen: the point pressed.
      ::point_type < int > press_item(long long i)
      {
         auto ppopup = m_pcombobox->popup();
         ppopup->m_point = { 200, 0 };
         ppopup->set_visible(true);
         m_pcombobox->m_bPushed = true;
         ppopup->perform_layout(&m_context, true);
         auto pbutton = button(i);
         const ::point_type < int > point{ 200 + pbutton->m_point.x + 2, pbutton->m_point.y + 2 };
         m_pscreen->on_button_down(::appearance::e_button_kind_left, point, 0, false);
         return point;
      }

      // A click on an item of the open list, through the screen.
      void click_item(long long i)
      {
         m_pscreen->on_button_up(::appearance::e_button_kind_left, press_item(i), 0);
      }

   };


} // namespace


TEST(NanouiComboBox, ItemsBecomeRadioButtonsWithTheFirstSelected)
{
   combo_fixture fixture;
   EXPECT_STREQ(fixture.m_pcombobox->m_strCaption.c_str(), "item 0");
   EXPECT_EQ(fixture.m_pcombobox->m_pwidgetContainer.get(), fixture.m_pcombobox->popup());
   ASSERT_EQ(fixture.m_pcombobox->m_pwidgetContainer->m_children.get_count(), 3);
   EXPECT_EQ(fixture.button(2)->m_iFlags, ::nanoui::e_button_radio);
   EXPECT_STREQ(fixture.button(2)->m_strCaption.c_str(), "item 2");
   EXPECT_EQ(fixture.button(2)->m_iIcon, 0) << "no icon";
   auto playout = dynamic_cast < ::nanoui::GroupLayout * >(fixture.m_pcombobox->m_pwidgetContainer->m_playout.get());
   ASSERT_TRUE(playout);
   EXPECT_EQ(playout->m_iMargin, 10);
   EXPECT_EQ(playout->m_iSpacing, 6);
   EXPECT_EQ(fixture.pushed(), (std::vector < bool >{ true, false, false }));
}


TEST(NanouiComboBox, MoreThanEightItemsScrollInAPanel)
{
   struct case_t { int m_iCount; bool m_bScrolls; };
   for (auto c : { case_t{ 8, false }, case_t{ 9, true } })
   {
      combo_fixture fixture(c.m_iCount);
      EXPECT_EQ((bool) fixture.m_pcombobox->m_pscrollpanel, c.m_bScrolls) << c.m_iCount;
      EXPECT_EQ(fixture.m_pcombobox->m_pwidgetContainer->m_children.get_count(), c.m_iCount);
      if (c.m_bScrolls)
      {
         EXPECT_EQ(fixture.m_pcombobox->m_pscrollpanel->m_sizeFixed, (::size_type < int >{ 0, 300 })) << "300 high, its width free";
         EXPECT_EQ(fixture.m_pcombobox->m_pwidgetContainer->m_pwidgetParent.get(), fixture.m_pcombobox->m_pscrollpanel.get());
         EXPECT_EQ(fixture.m_pcombobox->popup()->m_children.get_count(), 1);
         auto playout = dynamic_cast < ::nanoui::BoxLayout * >(fixture.m_pcombobox->popup()->m_playout.get());
         ASSERT_TRUE(playout) << "the pop-up lays its panel out in a row";
         EXPECT_EQ(playout->m_iOrientation, ::nanoui::e_orientation_horizontal);
         EXPECT_EQ(playout->m_ealignment, ::nanoui::e_alignment_middle);
         EXPECT_EQ(playout->m_rectangleMargin, (::rectangle_type < int >{}));
         EXPECT_EQ(playout->m_iSpacing, 0);
         fixture.m_pcombobox->set_items(combo_items(3));
         EXPECT_TRUE(fixture.m_pcombobox->m_pscrollpanel);
         EXPECT_EQ(fixture.m_pcombobox->m_pwidgetContainer->m_children.get_count(), 3);
      }
   }
}


TEST(NanouiComboBox, NewItemsKeepTheSelectionWhileItExists)
{
   struct case_t { int m_iCount; long long m_iSelected; std::vector < bool > m_baPushed; };
   const case_t casea[] = { { 4, 3, { false, false, false, true } }, { 3, 0, { true, false, false } }, { 2, 0, { true, false } } };
   for (const auto & c : casea)
   {
      combo_fixture fixture(5);
      fixture.m_pcombobox->set_selected_index(3, {});
      fixture.m_pcombobox->set_items(combo_items(c.m_iCount));
      EXPECT_EQ(fixture.m_pcombobox->m_iSelectedIndex, c.m_iSelected) << c.m_iCount;
      EXPECT_EQ(fixture.pushed(), c.m_baPushed) << c.m_iCount;
      EXPECT_STREQ(fixture.m_pcombobox->m_strCaption.c_str(), combo_items(c.m_iCount)[c.m_iSelected].c_str()) << c.m_iCount;
      EXPECT_TRUE(fixture.m_iaCalled.empty());
   }
}


TEST(NanouiComboBox, ShortItemsAreTheCaption)
{
   combo_fixture fixture;
   fixture.m_pcombobox->set_items(combo_items(3), short_items({ "a", "b", "c" }));
   fixture.m_pcombobox->set_selected_index(2, {});
   EXPECT_STREQ(fixture.m_pcombobox->m_strCaption.c_str(), "c");
   EXPECT_EQ(fixture.pushed(), (std::vector < bool >{ false, false, true })) << "the previous item is released";
   EXPECT_STREQ(fixture.button(2)->m_strCaption.c_str(), "item 2");
   EXPECT_TRUE(fixture.m_iaCalled.empty());
}


TEST(NanouiComboBox, IndicesOutsideEitherListAreIgnored)
{
   combo_fixture fixture;
   fixture.m_pcombobox->set_items(combo_items(3), short_items({ "a", "b" }));
   for (long long i : { -1LL, 2LL, 3LL, 100LL })
   {
      fixture.m_pcombobox->set_selected_index(i, {});
      EXPECT_EQ(fixture.m_pcombobox->m_iSelectedIndex, 0) << i;
      EXPECT_STREQ(fixture.m_pcombobox->m_strCaption.c_str(), "a");
   }
   // The third item has no short text: its click changes nothing and the list shows the choice.
   fixture.click_item(2);
   EXPECT_EQ(fixture.m_pcombobox->m_iSelectedIndex, 0);
   EXPECT_STREQ(fixture.m_pcombobox->m_strCaption.c_str(), "a");
   EXPECT_EQ(fixture.pushed(), (std::vector < bool >{ true, false, false }));
   EXPECT_TRUE(fixture.m_iaCalled.empty());
   combo_fixture fixtureEmpty(0);
   EXPECT_TRUE(fixtureEmpty.m_pcombobox->scroll_event({ 1, 1 }, { 0.f, -1.f }));
   EXPECT_EQ(fixtureEmpty.m_iaCalled, (std::vector < long long >{ 0 }));
}


TEST(NanouiComboBox, TheWheelStepsClosesAndAlwaysReports)
{
   combo_fixture fixture;
   fixture.m_pcombobox->m_bPushed = true;
   fixture.m_pcombobox->popup()->set_visible(true);
   for (int i = 0; i < 3; i++)
   {
      EXPECT_TRUE(fixture.m_pcombobox->scroll_event({ 1, 1 }, { 0.f, -1.f }));
   }
   EXPECT_EQ(fixture.m_iaCalled, (std::vector < long long >{ 1, 2, 2 }));
   EXPECT_FALSE(fixture.m_pcombobox->popup()->visible());
   EXPECT_FALSE(fixture.m_pcombobox->m_bPushed);
   fixture.m_pcombobox->scroll_event({ 1, 1 }, { 0.f, 1.f });
   EXPECT_EQ(fixture.m_iaCalled.back(), 1);
   fixture.m_pcombobox->m_bPushed = true;
   fixture.m_pcombobox->popup()->set_visible(true);
   EXPECT_FALSE(fixture.m_pcombobox->scroll_event({ 1, 1 }, { 1.f, 0.f }));
   EXPECT_FALSE(fixture.m_pcombobox->popup()->visible());
   EXPECT_FALSE(fixture.m_pcombobox->m_bPushed);
   EXPECT_EQ(fixture.m_iaCalled.size(), 4u);
}


TEST(NanouiComboBox, ClickingAnItemSelectsItAndClosesTheList)
{
   combo_fixture fixture;
   fixture.click_item(1);
   EXPECT_EQ(fixture.m_pcombobox->m_iSelectedIndex, 1);
   EXPECT_STREQ(fixture.m_pcombobox->m_strCaption.c_str(), "item 1");
   EXPECT_FALSE(fixture.m_pcombobox->popup()->visible());
   EXPECT_FALSE(fixture.m_pcombobox->m_bPushed);
   EXPECT_EQ(fixture.pushed(), (std::vector < bool >{ false, true, false }));
   // The selected item clicked again stays the pushed one.
   fixture.click_item(1);
   EXPECT_EQ(fixture.pushed(), (std::vector < bool >{ false, true, false }));
   EXPECT_EQ(fixture.m_iaCalled, (std::vector < long long >{ 1, 1 }));
}


TEST(NanouiComboBox, AButtonOfTheOldListReleasedAfterNewItemsChoosesNothing)
{
   // Held over the sixth or the second item of six while three new items come.
   for (long long iHeld : { 5LL, 1LL })
   {
      combo_fixture fixture(6);
      const auto point = fixture.press_item(iHeld);
      ::pointer < ::nanoui::Button > pbuttonOld(fixture.button(iHeld));
      fixture.m_pcombobox->set_items(combo_items(3), short_items({ "a", "b", "c" }));
      EXPECT_FALSE(pbuttonOld->m_callback.is_set()) << iHeld;
      fixture.m_pscreen->on_button_up(::appearance::e_button_kind_left, point, 0);
      EXPECT_TRUE(fixture.m_iaCalled.empty()) << iHeld;
      EXPECT_EQ(fixture.m_pcombobox->m_iSelectedIndex, 0) << iHeld;
      EXPECT_STREQ(fixture.m_pcombobox->m_strCaption.c_str(), "a") << iHeld;
   }
}


TEST(NanouiComboBox, AChangedCaptionAsksForAFrameAndAChoiceThatStandsForNone)
{
   struct case_t { const char * m_pszName; long long m_iIndex; bool m_bOwnRectangle; int m_cPosts; };
   const case_t casea[] = {
      { "another item", 1, true, 1 },
      { "the item that stands", 0, false, 0 },
      { "an item of the same short text", 2, false, 0 },
   };
   for (const auto & c : casea)
   {
      combo_fixture fixture;
      fixture.m_pcombobox->set_items(combo_items(3), short_items({ "a", "b", "a" }));
      fixture.m_pcombobox->m_size = { 100, 20 };
      auto phost = ::pointer < redraw_recording_host >::adopt(new redraw_recording_host());
      auto phostOwn = fixture.m_pscreen->m_phost;
      fixture.m_pscreen->m_phost = phost;
      fixture.m_pcombobox->set_selected_index(c.m_iIndex, {});
      fixture.m_pscreen->m_phost = phostOwn;
      const bool bOwnRectangle = std::find(phost->m_rectanglea.begin(), phost->m_rectanglea.end(), ::rectangle_type < int >{ 0, 0, 100, 20 }) != phost->m_rectanglea.end();
      EXPECT_EQ(bOwnRectangle, c.m_bOwnRectangle) << c.m_pszName;
      EXPECT_EQ(phost->m_cPosts, c.m_cPosts) << c.m_pszName;
      if (c.m_iIndex == 0)
      {
         EXPECT_TRUE(phost->m_rectanglea.empty()) << "nothing changes, nothing is drawn";
      }
   }
}
