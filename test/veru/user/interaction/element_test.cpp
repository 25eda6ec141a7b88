#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "../../trace/trace_test_support.h"
#include "veru/user/interaction/element.h"
#include "veru/user/interaction/veru_interaction.h"
#include "veru/windowing/veru_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Nothing but the element's own bodies.
   class plain_element :
      public ::user::element
   {
   };


   // An element whose window answers and whose posts and releases are recorded.
   class probed_element :
      public ::user::element
   {
   public:


      ::trace_test::recording_tracer m_tracer;
      ::veru::windowing::window * m_pwindow = nullptr;
      bool m_bVisible = true;
      bool m_bFullScreen = false;
      bool m_bZoomed = false;
      bool m_bNormal = true;
      bool m_bAllowed = true;
      bool m_bPrepareThrows = false;
      int m_iReleases = 0;
      int m_iRuns = 0;
      ::point_i32 m_pointRouted;
      std::vector < unsigned long long > m_wparamaPosted;


      ::tracer * tracer() override { return &m_tracer; }
      ::veru::windowing::window * veru_windowing_window() override { return m_pwindow; }
      bool is_window_visible() override { return m_bVisible; }
      bool is_window_full_screen() override { return m_bFullScreen; }
      bool is_window_zoomed() override { return m_bZoomed; }
      bool is_window_normal() override { return m_bNormal; }
      void release_mouse_capture() override { m_iReleases++; }
      bool update_sequence_allowed() override { return m_bAllowed; }
      void update_sequence_run() override { m_iRuns++; }

      bool update_sequence_prepare() override
      {

         if (m_bPrepareThrows)
         {

            throw ::exception(::error_failed);

         }

         return true;

      }

      long long route_message(::enum_message, unsigned long long, long long, const ::point_i32 & point) override
      {

         m_pointRouted = point;

         return 42;

      }

      void post_message(::enum_message emessage, unsigned long long wparam, long long) override
      {

         EXPECT_EQ(::e_message_simple_command, emessage);

         m_wparamaPosted.push_back(wparam);

      }


   };


} // namespace


TEST(Element, WindowDisplayFollowsVisibilityThenFullScreenThenZoomedThenNormal)
{

   struct display_case { bool bVisible, bFullScreen, bZoomed, bNormal; ::enum_display edisplay; };

   const display_case casea[] =
   {
      { false, true, true, true, ::e_display_hide },
      { true, true, true, false, ::e_display_full_screen },
      { true, false, true, true, ::e_display_zoomed },
      { true, false, false, true, ::e_display_normal },
      { true, false, false, false, ::e_display_iconic },
   };

   for (auto & displaycase : casea)
   {

      probed_element element;

      element.m_bVisible = displaycase.bVisible;
      element.m_bFullScreen = displaycase.bFullScreen;
      element.m_bZoomed = displaycase.bZoomed;
      element.m_bNormal = displaycase.bNormal;

      auto edisplay = ::e_display_none;

      element.get_window_display(edisplay);

      EXPECT_EQ(displaycase.edisplay, edisplay);

   }

}


TEST(Element, DeferredReleaseOfACaptureTheElementDoesNotHoldOnlyTraces)
{

   probed_element element;

   EXPECT_FALSE(element.defer_release_mouse_capture());

   EXPECT_EQ(0, element.m_iReleases);

   ASSERT_EQ(1u, element.m_tracer.m_linea.size());

   EXPECT_NE(std::string::npos, element.m_tracer.m_linea[0].m_strText.find("::user::element::defer_release_mouse_capture !has_mouse_capture"));

}


TEST(Element, TraceLinesStartWithTheElementPrefixAndItsClassName)
{

   probed_element element;

   element.trace_information() << "hello";

   ASSERT_EQ(1u, element.m_tracer.m_linea.size());

   auto & strLine = element.m_tracer.m_linea[0].m_strText;

   EXPECT_EQ(0u, strLine.find("usrintr "));

   EXPECT_NE(std::string::npos, strLine.find("probed_element"));

   EXPECT_NE(std::string::npos, strLine.find("hello"));

}


TEST(Element, KeyboardFocusNeedsAWindowAndAnInteraction)
{

   probed_element element;

   EXPECT_NO_THROW(element.set_keyboard_focus());

   auto pwindow = ::pointer < ::veru::windowing::window >::adopt(new ::veru::windowing::window());

   element.m_pwindow = pwindow;

   try
   {

      element.set_keyboard_focus();

      FAIL() << "a plain element took the focus";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(::e_status(-2), exception.m_estatus);

      EXPECT_STREQ("element should be at least a veru::user::interaction to get focus", exception.m_strMessage.c_str());

   }

}


TEST(Element, SimpleCommandPostWidensTheCodeWithItsSign)
{

   probed_element element;

   element.post_message_0x880F(-1, 0);

   element.post_message_0x880F(7, 0);

   EXPECT_EQ((std::vector < unsigned long long > { 0xFFFFFFFFFFFFFFFFull, 7 }), element.m_wparamaPosted);

}


TEST(Element, UpdateSequenceRunsOnlyWhenAllowedAndPrepared)
{

   probed_element elementRuns;

   EXPECT_TRUE(elementRuns.run_update_sequence());

   EXPECT_EQ(1, elementRuns.m_iRuns);

   probed_element elementRefused;

   elementRefused.m_bAllowed = false;

   EXPECT_FALSE(elementRefused.run_update_sequence());

   probed_element elementThrows;

   elementThrows.m_bPrepareThrows = true;

   EXPECT_FALSE(elementThrows.run_update_sequence());

   EXPECT_EQ(0, elementRefused.m_iRuns + elementThrows.m_iRuns);

}


TEST(Element, SendMessageRoutesTheIdWithItsPoint)
{

   probed_element element;

   EXPECT_EQ(42, element.send_message(::e_message_simple_command, 1, 2, { 30, 40 }));

   EXPECT_EQ((::point_i32 { 30, 40 }), element.m_pointRouted);

}


TEST(Element, DefaultsOnlyImplementationsReplace)
{

   // A plain element answers every query the implementations answer: with the neutral value.
   struct answer_case { const char * m_pszName; bool (* m_pfunction)(::user::element &); bool m_bAnswer; };

   const answer_case answercases[] =
   {
      { "is_dialog_result_pending", [](::user::element & e) { return e.is_dialog_result_pending(); }, false },
      { "is_window_visible", [](::user::element & e) { return e.is_window_visible(); }, false },
      { "is_window_normal", [](::user::element & e) { return e.is_window_normal(); }, true },
      { "is_window_zoomed", [](::user::element & e) { return e.is_window_zoomed(); }, false },
      { "is_window_full_screen", [](::user::element & e) { return e.is_window_full_screen(); }, false },
      { "windowing_query", [](::user::element & e) { return e.windowing_query(); }, false },
      { "has_mouse_capture", [](::user::element & e) { return e.has_mouse_capture(); }, false },
      { "window_point_conversion", [](::user::element & e) { ::point_i32 point; return e.window_point_conversion(point); }, false },
      { "has_window", [](::user::element & e) { return e.has_window(); }, false },
      { "is_ascendant_of", [](::user::element & e) { return e.is_ascendant_of(&e); }, false },
      { "is_parent_of", [](::user::element & e) { return e.is_parent_of(&e); }, false },
      { "is_descendant_of", [](::user::element & e) { return e.is_descendant_of(&e); }, false },
      { "is_child_of", [](::user::element & e) { return e.is_child_of(&e); }, false },
      { "is_visible_in_layout_state", [](::user::element & e) { return e.is_visible_in_layout_state(); }, true },
      { "is_point_inside", [](::user::element & e) { return e.is_point_inside({ 0, 0 }); }, false },
      { "is_top_level", [](::user::element & e) { return e.is_top_level(); }, false },
      { "on_before_enter_iconic", [](::user::element & e) { return e.on_before_enter_iconic(); }, true },
      { "on_before_enter_normal", [](::user::element & e) { return e.on_before_enter_normal(); }, true },
      { "on_before_enter_full_screen", [](::user::element & e) { return e.on_before_enter_full_screen(); }, true },
      { "on_before_enter_appearance", [](::user::element & e) { return e.on_before_enter_appearance(); }, true },
      { "on_before_exit_iconic", [](::user::element & e) { return e.on_before_exit_iconic(); }, true },
      { "on_before_exit_normal", [](::user::element & e) { return e.on_before_exit_normal(); }, true },
      { "on_before_exit_zoomed", [](::user::element & e) { return e.on_before_exit_zoomed(); }, true },
      { "on_before_exit_full_screen", [](::user::element & e) { return e.on_before_exit_full_screen(); }, true },
      { "on_before_exit_appearance", [](::user::element & e) { return e.on_before_exit_appearance(); }, true },
      { "is_keyboard_focusable", [](::user::element & e) { return e.is_keyboard_focusable(); }, false },
      { "keyboard_focus_OnKillFocus", [](::user::element & e) { return e.keyboard_focus_OnKillFocus(); }, true },
      { "keyboard_focus_OnChildKillFocus", [](::user::element & e) { return e.keyboard_focus_OnChildKillFocus(); }, true },
      { "takes_focus_on_click", [](::user::element & e) { return e.takes_focus_on_click(); }, false },
      { "update_sequence_prepare", [](::user::element & e) { return e.update_sequence_prepare(); }, true },
      { "update_sequence_allowed", [](::user::element & e) { return e.update_sequence_allowed(); }, true },
      { "has_scroll_bar_x", [](::user::element & e) { return e.has_scroll_bar_x(); }, false },
      { "no veru interaction", [](::user::element & e) { return e.veru_user_interaction() == nullptr; }, true },
      { "no veru window", [](::user::element & e) { return e.veru_windowing_window() == nullptr; }, true },
      { "no host", [](::user::element & e) { return e.get_host() == nullptr; }, true },
      { "message entry answers 0", [](::user::element & e) { return e.message_handler_entry(nullptr) == 0; }, true },
      { "routing answers 0", [](::user::element & e) { return e.route_message(::e_message_simple_command, 0, 0, {}) == 0; }, true },
      { "is_this_visible", [](::user::element & e) { return e.is_this_visible(); }, false },
      { "empty window rectangle", [](::user::element & e) { ::rectangle_i32 rectangle { 1, 2, 3, 4 }; e.get_window_rectangle(rectangle); return rectangle == ::rectangle_i32 {}; }, true },
      { "empty rectangle", [](::user::element & e) { ::rectangle_i32 rectangle { 1, 2, 3, 4 }; e.get_rectangle(rectangle); return rectangle == ::rectangle_i32 {}; }, true },
      { "no dialog result", [](::user::element & e) { return e.get_dialog_result().is_empty() && e.wait_dialog_result().is_empty(); }, true },
   };

   plain_element elementPlain;

   for (const auto & c : answercases)
   {

      EXPECT_EQ(c.m_pfunction(elementPlain), c.m_bAnswer) << c.m_pszName;

   }

   probed_element element;

   EXPECT_THROW(element.get_parent(), ::interface_only);

   ::string strText;

   EXPECT_THROW(element.get_window_text_ex(strText, 0), ::interface_only);

   EXPECT_EQ(96.0, element.get_dpi());

   EXPECT_EQ(1.0, element.get_density());

   EXPECT_TRUE(element.on_before_enter_zoomed());

   EXPECT_FALSE(element.has_scroll_bar_y());

   auto pinteraction = ::pointer < ::veru::user::interaction >::adopt(new ::veru::user::interaction());

   ::rectangle_i32 rectangle { 1, 2, 3, 4 };

   pinteraction->get_rectangle(rectangle);

   EXPECT_EQ(::rectangle_i32 {}, rectangle);

}
