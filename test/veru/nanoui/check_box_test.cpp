#include "nanoui_test_support.h"
#include "shape_recording_context.h"
#include "../trace/trace_test_support.h"
#include "veru/message/action_context.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/check_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   struct check_box_fixture :
      public ::nanoui_test::fixture
   {

      std::vector < bool > m_baChanges;
      ::pointer < ::nanoui::CheckBox > m_pcheckbox;

      check_box_fixture()
      {
         m_pcheckbox = ::pointer < ::nanoui::CheckBox >::adopt(new ::nanoui::CheckBox(m_pscreen.get(), "Abc", ::function_of < void(bool) >([this](bool b) { m_baChanges.push_back(b); })));
         m_pcheckbox->m_point = { 10, 10 };
         m_pcheckbox->m_size = { 100, 20 };
      }

      void click(const ::point_type < int > & pointDown, const ::point_type < int > & pointUp)
      {
         m_pscreen->on_button_down(::appearance::e_button_kind_left, pointDown, 0, false);
         m_pscreen->on_button_up(::appearance::e_button_kind_left, pointUp, 0);
      }

   };


} // namespace


TEST(NanouiCheckBox, AClickTogglesOnlyWhenReleasedOverTheBox)
{
   check_box_fixture fixture;
   auto pother = fixture.add(fixture.m_pscreen.get(), "other", { 200, 10, 250, 30 });
   fixture.click({ 20, 15 }, { 30, 15 });
   EXPECT_TRUE(fixture.m_pcheckbox->m_bChecked);
   // The screen hands the release over the other widget to the pressed box as well.
   fixture.click({ 20, 15 }, { 210, 15 });
   EXPECT_TRUE(fixture.m_pcheckbox->m_bChecked);
   fixture.click({ 20, 15 }, { 25, 12 });
   EXPECT_FALSE(fixture.m_pcheckbox->m_bChecked);
   const std::vector < bool > expected = { true, false };
   EXPECT_EQ(fixture.m_baChanges, expected);
}


TEST(NanouiCheckBox, ADisabledBoxOrAnotherButtonRefusesTheClick)
{
   check_box_fixture fixture;
   EXPECT_FALSE(fixture.m_pcheckbox->mouse_button_event({ 5, 5 }, ::nanoui::e_mouse_button_right, true, false, 0));
   fixture.m_pcheckbox->m_bEnabled = false;
   fixture.click({ 20, 15 }, { 20, 15 });
   EXPECT_FALSE(fixture.m_pcheckbox->m_bChecked);
   EXPECT_TRUE(fixture.m_baChanges.empty());
}


TEST(NanouiCheckBox, ProgramChangesRedrawWithoutCallingBack)
{
   check_box_fixture fixture;
   ::action_context actioncontext;
   fixture.m_pcheckbox->set_checked(false, actioncontext);
   EXPECT_TRUE(fixture.m_phost->m_rectanglesRedraw.empty());
   fixture.m_pcheckbox->set_checked(true, actioncontext);
   EXPECT_TRUE(fixture.m_pcheckbox->m_bChecked);
   ASSERT_EQ(fixture.m_phost->m_rectanglesRedraw.size(), 1u);
   EXPECT_EQ(fixture.m_phost->m_rectanglesRedraw[0], (::rectangle_type < int >{ 10, 10, 110, 30 }));
   EXPECT_TRUE(fixture.m_baChanges.empty());
   actioncontext.m_uFlags = e_action_context_user;
   fixture.m_pcheckbox->set_checked(true, actioncontext);
   EXPECT_TRUE(fixture.m_baChanges.empty());
}


TEST(NanouiCheckBox, OnlyCheckingTheFirstSnakeBoxIsTraced)
{
   struct case_t { const char * m_pszId; bool m_bChecked; bool m_bTraced; };
   const case_t casea[] = { { "SnakeCheckbox1", true, true }, { "SnakeCheckbox1", false, false }, { "SnakeCheckbox10", true, false }, { "SnakeCheckbox2", true, false } };
   for (auto & c : casea)
   {
      check_box_fixture fixture;
      ::trace_test::recording_tracer tracer;
      ::trace_test::system_tracer_scope scope(&tracer);
      fixture.m_pcheckbox->m_strId = c.m_pszId;
      fixture.m_pcheckbox->m_bChecked = !c.m_bChecked;
      fixture.m_pcheckbox->set_checked(c.m_bChecked, {});
      bool bTraced = false;
      for (auto & line : tracer.m_linea)
      {
         bTraced |= line.m_strText == "SnakeCheckbox1 Checked";
      }
      EXPECT_EQ(bTraced, c.m_bTraced) << c.m_pszId << " " << c.m_bChecked;
   }
}


TEST(NanouiCheckBox, SizeAndDrawingFollowTheFontSize)
{
   check_box_fixture fixture;
   ::nanoui_test::shape_recording_context context;
   EXPECT_EQ(fixture.m_pcheckbox->preferred_size(&context, false), (::size_type < int >{ 0, 0 }));
   // Caption 30 wide + 1.8 x 16, height 1.3 x 16 = 20.8, both truncated.
   EXPECT_EQ(fixture.m_pcheckbox->preferred_size(&context, true), (::size_type < int >{ 58, 20 }));
   // A fixed size counts only with both sides; an own font size wins over the theme's.
   fixture.m_pcheckbox->m_sizeFixed = { 70, 0 };
   EXPECT_EQ(fixture.m_pcheckbox->preferred_size(&context, true), (::size_type < int >{ 58, 20 }));
   fixture.m_pcheckbox->m_iFontSize = 10;
   EXPECT_EQ(fixture.m_pcheckbox->preferred_size(&context, true), (::size_type < int >{ 48, 13 }));
   fixture.m_pcheckbox->m_iFontSize = -1;
   fixture.m_pcheckbox->m_sizeFixed = { 70, 24 };
   EXPECT_EQ(fixture.m_pcheckbox->preferred_size(&context, true), (::size_type < int >{ 70, 24 }));
   fixture.m_pcheckbox->m_bChecked = true;
   fixture.m_pcheckbox->draw(&context);
   auto straText = context.calls("text ");
   ASSERT_EQ(straText.size(), 2u);
   EXPECT_EQ(straText[0], "text 35.6 20 'Abc' a0ffffff") << "the caption in the theme's text colour";
   EXPECT_EQ(straText[1], "text 21 20 '\xEF\x80\x8C' a0ffffff") << "the mark in its icon colour";
   const std::vector < std::string > expectedBox = { "rounded_rect 11 11 18 18 3" };
   EXPECT_EQ(context.calls("rounded_rect"), expectedBox);
   // The mark: icon scale 0.6 x extra scale 1.2 x height 20.
   EXPECT_EQ(context.calls("font_size").back().substr(0, 14), "font_size 14.4");
   fixture.m_pcheckbox->m_bEnabled = false;
   ::nanoui_test::shape_recording_context contextDisabled;
   fixture.m_pcheckbox->draw(&contextDisabled);
   const std::vector < std::string > expectedDisabled = { "text 35.6 20 'Abc' 50ffffff", "text 21 20 '\xEF\x80\x8C' 50ffffff" };
   EXPECT_EQ(contextDisabled.calls("text "), expectedDisabled) << "both in the disabled text colour";
}
