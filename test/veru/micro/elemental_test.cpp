#include "micro_test_support.h"

#include "veru/exception/exception.h"
#include "veru/user/input/mouse.h"
#include "veru/micro/button.h"
#include "veru/micro/main_window.h"
#include "veru/micro/still.h"
#include "veru/nano/graphics/icon.h"
#include "veru/payload/payload.h"
#include "veru/user/interaction/drag.h"
#include "veru/windowing/veru_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Writes down every click it is told of, as kind and value of the item.
   class elemental_click_window :
      public ::micro::main_window
   {
   public:


      std::vector < std::string > m_straClick;
      bool m_bHandleClick = false;


      static std::string item_text(const ::payload & payloadItem)
      {

         auto atom = payloadItem.as_atom();

         return std::to_string(atom.m_etype) + ":" + std::to_string(atom.m_iId);

      }


      void on_click(const ::payload & payloadItem, ::user::mouse * pmouse) override
      {

         m_straClick.push_back("left " + item_text(payloadItem) + (pmouse ? "" : " key"));

         if (pmouse && m_bHandleClick)
         {

            pmouse->m_bHandled = true;

         }

      }


      void on_right_click(const ::payload & payloadItem, ::user::mouse * pmouse) override
      {

         m_straClick.push_back("right " + item_text(payloadItem));

      }


   };


   // The platform side of capture: the window says it holds it.
   class elemental_capturing_window :
      public ::veru::windowing::window
   {
   public:


      bool has_mouse_capture() override { return m_puserinteractionCapture.is_set(); }

      ::rectangle_i32 _get_window_rectangle() override { return { 300, 200, 500, 300 }; }

      ::point_i32 m_pointMoved { -1, -1 };

      void _set_position(const ::point_i32 & point) override { m_pointMoved = point; }

      int m_iRedraws = 0;

      void redraw() override { m_iRedraws++; }


   };


   // A 200 by 100 window with the buttons OK (1) and Cancel (2) side by side at its bottom.
   class ElementalTree :
      public ::testing::Test
   {
   public:


      ::micro_test::system m_system { ::micro_test::e_objects_drawing };
      ::pointer < elemental_capturing_window > m_pwindow = ::pointer < elemental_capturing_window >::adopt(new elemental_capturing_window());
      ::pointer < elemental_click_window > m_pmainwindow = ::pointer < elemental_click_window >::adopt(new elemental_click_window());


      void SetUp() override
      {

         m_pmainwindow->set_veru_windowing_window(m_pwindow);

         m_pmainwindow->m_rectangle = { 0, 0, 200, 100 };

         m_pmainwindow->add_button("OK", 1, 'o');

         m_pmainwindow->add_button("Cancel", 2, 'c');

         m_pmainwindow->get_button(0)->m_rectangle = { 10, 60, 60, 90 };

         m_pmainwindow->get_button(1)->m_rectangle = { 70, 60, 120, 90 };

      }


      void TearDown() override
      {

         m_pmainwindow->destroy_window();

         m_pmainwindow->finalize();

         m_pwindow->finalize();

      }


      ::pointer < ::micro::still > add_still(const ::rectangle_i32 & rectangle, bool bLink)
      {

         auto pstill = ::pointer < ::micro::still >::adopt(new ::micro::still());

         pstill->m_bLink = bLink;

         pstill->m_rectangle = rectangle;

         m_pmainwindow->add_element(pstill);

         return pstill;

      }


      static ::pointer < ::user::mouse > mouse_at(const ::point_i32 & point)
      {

         auto pmouse = ::pointer < ::user::mouse >::adopt(new ::user::mouse());

         pmouse->m_pointClient = point;

         pmouse->m_pointScreen = point;

         return pmouse;

      }


      // As the native window delivers a press and a release: the unhandled twin follows a
      // message that the first handler left unhandled.
      void left_click(const ::point_i32 & pointPress, const ::point_i32 & pointRelease)
      {

         auto pmouseDown = mouse_at(pointPress);

         m_pmainwindow->on_left_button_down(pmouseDown);

         if (!pmouseDown->m_bHandled)
         {

            m_pmainwindow->on_left_button_down_unhandled(pmouseDown);

         }

         auto pmouseUp = mouse_at(pointRelease);

         m_pmainwindow->on_left_button_up(pmouseUp);

         if (!pmouseUp->m_bHandled)
         {

            m_pmainwindow->on_left_button_up_unhandled(pmouseUp);

         }

      }


      void right_click(const ::point_i32 & pointPress, const ::point_i32 & pointRelease)
      {

         auto pmouseDown = mouse_at(pointPress);

         m_pmainwindow->on_right_button_down(pmouseDown);

         auto pmouseUp = mouse_at(pointRelease);

         m_pmainwindow->on_right_button_up(pmouseUp);

      }


   };


   const ::point_i32 elemental_point_ok { 30, 70 };
   const ::point_i32 elemental_point_cancel { 90, 70 };
   const ::point_i32 elemental_point_background { 150, 20 };


} // namespace


TEST_F(ElementalTree, ButtonsAreChildrenWithTheirResultAsId)
{

   EXPECT_EQ(m_pmainwindow->get_button_count(), 2);

   add_still({ 0, 0, 10, 10 }, false);

   EXPECT_EQ(m_pmainwindow->get_button_count(), 2);

   auto pbuttonCancel = m_pmainwindow->get_button(1);

   ASSERT_NE(pbuttonCancel, nullptr);
   EXPECT_EQ(pbuttonCancel->m_strText, "Cancel");
   EXPECT_EQ(pbuttonCancel->m_iResult, 2);
   EXPECT_EQ(pbuttonCancel->m_chLetter, 'c');
   EXPECT_TRUE(pbuttonCancel->m_id == ::atom(10, 2));
   EXPECT_EQ(pbuttonCancel->m_pinteractionParent.m_p, static_cast < ::veru::user::interaction * >(m_pmainwindow.m_p));
   EXPECT_EQ(pbuttonCancel->get_main_window(), m_pmainwindow.m_p);

   EXPECT_EQ(m_pmainwindow->get_button(2), nullptr);
   EXPECT_EQ(m_pmainwindow->find_child(::atom(10, 1)), m_pmainwindow->get_button(0));
   EXPECT_EQ(m_pmainwindow->find_child(::atom(0, 1)), nullptr);

   auto pbuttonDirect = ::pointer < ::micro::button >::adopt(new ::micro::button());

   EXPECT_EQ(pbuttonDirect->m_iResult, 2);
   EXPECT_EQ(pbuttonDirect->m_chLetter, 0);
   EXPECT_EQ(pbuttonDirect->get_main_window(), nullptr);

   // A child that is finalized leaves its parent's list.
   m_pmainwindow->get_button(0)->finalize();

   EXPECT_EQ(m_pmainwindow->get_button_count(), 1);
   EXPECT_EQ(m_pmainwindow->get_button(0)->m_strText, "Cancel");

}


TEST_F(ElementalTree, PressAndReleaseOnOneChildClick)
{

   struct case_t
   {

      const char * m_pszName;
      ::point_i32 m_pointPress;
      ::point_i32 m_pointRelease;
      bool m_bHandleClick;
      std::vector < std::string > m_straClick;
      ::atom m_atomRelease;

   };

   const case_t cases[] =
   {
      { "OK handled", elemental_point_ok, elemental_point_ok, true, { "left 10:1" }, ::atom(10, 1) },
      // The unhandled pass finds the same pair again.
      { "OK unhandled", elemental_point_ok, elemental_point_ok, false, { "left 10:1", "left 10:1" }, ::atom(10, 1) },
      { "OK then Cancel", elemental_point_ok, elemental_point_cancel, true, {}, ::atom(10, 2) },
      { "OK then background", elemental_point_ok, elemental_point_background, true, {}, ::atom(10, 0) },
      { "background", elemental_point_background, elemental_point_background, true, {}, ::atom(10, 0) },
   };

   for (const auto & c : cases)
   {

      m_pmainwindow->m_straClick.clear();

      m_pmainwindow->m_bHandleClick = c.m_bHandleClick;

      left_click(c.m_pointPress, c.m_pointRelease);

      EXPECT_EQ(m_pmainwindow->m_straClick, c.m_straClick) << c.m_pszName;

      EXPECT_TRUE(m_pmainwindow->m_atomLeftRelease == c.m_atomRelease) << c.m_pszName;

   }

}


TEST_F(ElementalTree, RightClicksPairAlsoOnTheBackground)
{

   right_click(elemental_point_background, elemental_point_background);

   right_click(elemental_point_cancel, elemental_point_cancel);

   right_click(elemental_point_ok, elemental_point_cancel);

   EXPECT_EQ(m_pmainwindow->m_straClick, (std::vector < std::string > { "right 10:0", "right 10:2" }));

   EXPECT_EQ(m_pwindow->m_puserinteractionKeyboardFocus.m_p, static_cast < ::veru::user::interaction * >(m_pmainwindow->get_button(0)));

   // The twins that follow unhandled right presses and releases pair them as well.
   auto pmouse = mouse_at(elemental_point_cancel);

   m_pmainwindow->on_right_button_down_unhandled(pmouse);

   m_pmainwindow->on_right_button_up_unhandled(pmouse);

   EXPECT_EQ(m_pmainwindow->m_straClick, (std::vector < std::string > { "right 10:0", "right 10:2", "right 10:2" }));

   EXPECT_EQ(m_pwindow->m_puserinteractionKeyboardFocus.m_p, static_cast < ::veru::user::interaction * >(m_pmainwindow->get_button(1)));

}


TEST_F(ElementalTree, APressOnTheBackgroundDragsTheWindowAndOnAButtonFocusesIt)
{

   auto pstill = add_still({ 130, 60, 190, 90 }, false);

   auto pmouse = mouse_at(elemental_point_background);

   m_pmainwindow->on_left_button_down_unhandled(pmouse);

   EXPECT_FALSE(m_pmainwindow->m_pdragCurrent);

   m_pmainwindow->on_left_button_down(pmouse);

   EXPECT_TRUE(m_pmainwindow->m_pdragCurrent);

   EXPECT_EQ(m_pwindow->m_puserinteractionCapture.m_p, static_cast < ::veru::user::interaction * >(m_pmainwindow.m_p));

   // A move while the press drags the window moves it by as much as the mouse went.
   m_pmainwindow->on_mouse_move(mouse_at(elemental_point_background + ::point_i32 { 10, 5 }));

   EXPECT_EQ(m_pwindow->m_pointMoved, (::point_i32 { 310, 205 }));

   // The release ends the drag and is no click.
   m_pmainwindow->on_left_button_up(pmouse);

   EXPECT_FALSE(m_pmainwindow->m_pdragCurrent);

   EXPECT_FALSE(m_pwindow->m_puserinteractionCapture);

   m_pmainwindow->on_left_button_down(mouse_at({ 150, 70 }));

   EXPECT_FALSE(m_pwindow->m_puserinteractionKeyboardFocus);

   EXPECT_TRUE(m_pmainwindow->m_atomLeftPress == pstill->m_id);

   m_pmainwindow->on_left_button_down(mouse_at(elemental_point_cancel));

   EXPECT_EQ(m_pwindow->m_puserinteractionKeyboardFocus.m_p, static_cast < ::veru::user::interaction * >(m_pmainwindow->get_button(1)));

   // The twin that follows an unhandled press records it and focuses as the first pass does.
   m_pmainwindow->on_left_button_down_unhandled(mouse_at(elemental_point_ok));

   EXPECT_TRUE(m_pmainwindow->m_atomLeftPress == ::atom(10, 1));

   EXPECT_EQ(m_pwindow->m_puserinteractionKeyboardFocus.m_p, static_cast < ::veru::user::interaction * >(m_pmainwindow->get_button(0)));

   EXPECT_FALSE(m_pmainwindow->m_pdragCurrent);

}


TEST_F(ElementalTree, HitTestingFindsTheInnermostTopmostChild)
{

   auto pstillBox = add_still({ 100, 0, 160, 50 }, false);

   auto pstillInner = ::pointer < ::micro::still >::adopt(new ::micro::still());

   pstillInner->m_rectangle = { 10, 10, 20, 20 };

   pstillBox->add_element(pstillInner);

   // Overlaps Cancel and lies above it.
   auto pstillOver = add_still({ 110, 80, 130, 95 }, false);

   struct case_t { ::point_i32 m_point; ::veru::user::interaction * m_pinteraction; };

   const case_t cases[] =
   {
      { { 10, 60 }, m_pmainwindow->get_button(0) },
      { { 60, 90 }, m_pmainwindow->get_button(0) },
      { { 61, 90 }, nullptr },
      { { 60, 91 }, nullptr },
      { { 115, 85 }, pstillOver },
      { { 115, 70 }, m_pmainwindow->get_button(1) },
      { { 105, 5 }, pstillBox },
      { { 110, 10 }, pstillInner },
      { { 120, 20 }, pstillInner },
      { { 121, 20 }, pstillBox },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(m_pmainwindow->child_at_mouse(mouse_at(c.m_point), 1), c.m_pinteraction) << c.m_point.x << ", " << c.m_point.y;

   }

   EXPECT_EQ(m_pmainwindow->element_to_window_offset(), (::point_i32 { 0, 0 }));
   EXPECT_EQ(pstillInner->element_to_window_offset(), (::point_i32 { 110, 10 }));
   EXPECT_EQ(pstillInner->window_to_element_offset(), (::point_i32 { -110, -10 }));
   EXPECT_EQ(pstillInner->get_client_rectangle(), (::rectangle_i32 { 0, 0, 10, 10 }));

}


TEST_F(ElementalTree, EnterAndSpaceClickByIdThroughTheWindowOwner)
{

   auto pstillLink = add_still({ 130, 60, 190, 90 }, true);

   pstillLink->m_id = ::atom(0, 7);

   for (::micro::elemental * pelemental : { (::micro::elemental *) m_pmainwindow->get_button(1), (::micro::elemental *) pstillLink })
   {

      for (int iCharacter : { 13, 32, 9, 27, (int) 'a' })
      {

         pelemental->on_char(iCharacter);

      }

   }

   EXPECT_EQ(m_pmainwindow->m_straClick, (std::vector < std::string > { "left 10:2 key", "left 10:2 key", "left 0:7 key", "left 0:7 key" }));

   EXPECT_TRUE(pstillLink->is_focusable());

   EXPECT_TRUE(m_pmainwindow->get_button(1)->is_focusable());

   EXPECT_FALSE(m_pmainwindow->is_focusable());

   EXPECT_FALSE(m_pmainwindow->is_message_window());

   // A window owned by a plain interaction takes no click.
   auto pinteractionOwner = ::pointer < ::veru::user::interaction >::adopt(new ::veru::user::interaction());

   m_pwindow->m_puserinteraction = pinteractionOwner;

   m_pmainwindow->get_button(1)->on_char(13);

   EXPECT_EQ(m_pmainwindow->m_straClick.size(), 4u);

   m_pwindow->m_puserinteraction = m_pmainwindow;

}


TEST_F(ElementalTree, ALinkStillFollowsTheMouseAndAPlainOneIgnoresIt)
{

   auto pstillPlain = add_still({ 10, 10, 50, 30 }, false);

   auto pstillLink = add_still({ 130, 10, 190, 30 }, true);

   pstillPlain->on_mouse_move(mouse_at({ 20, 20 }));

   EXPECT_FALSE(m_pwindow->m_puserinteractionHover);

   EXPECT_FALSE(pstillPlain->is_focusable());

   struct case_t { ::point_i32 m_point; bool m_bHover; };

   const case_t cases[] =
   {
      { { 150, 20 }, true },
      { { 190, 30 }, true },
      { { 191, 30 }, false },
      { { 150, 20 }, true },
      { { 150, 9 }, false },
   };

   for (const auto & c : cases)
   {

      // The window lies at (300, 200) on the screen.
      auto pmouse = mouse_at(c.m_point);

      pmouse->m_pointScreen = c.m_point + ::point_i32 { 300, 200 };

      pstillLink->on_mouse_move(pmouse);

      EXPECT_EQ(m_pwindow->m_puserinteractionHover.m_p == static_cast < ::veru::user::interaction * >(pstillLink.m_p), c.m_bHover) << c.m_point.x << ", " << c.m_point.y;

   }

   EXPECT_EQ(m_pwindow->m_iRedraws, 4) << "a redraw at each change of the hover, none while it stays";

}


TEST(ElementalFit, TheTextFitsWhatTheDeviceMeasures)
{

   auto pstill = ::pointer < ::micro::still >::adopt(new ::micro::still());

   pstill->m_rectangle = { 5, 6, 50, 60 };

   {

      ::micro_test::system system(::micro_test::e_objects_drawing);

      try
      {

         pstill->fit_to_text();

         FAIL() << "no device is registered";

      }
      catch (const ::exception & exception)
      {

         EXPECT_TRUE(exception.m_strMessage.is_empty());

      }

      EXPECT_EQ(pstill->m_rectangle, (::rectangle_i32 { 5, 6, 50, 60 }));

   }

   ::micro_test::system system(::micro_test::e_objects_drawing_and_device);

   // The interface device measures every text as nothing.
   pstill->fit_to_text();

   EXPECT_EQ(pstill->m_rectangle, (::rectangle_i32 { 5, 6, 5, 6 }));

   pstill->m_rectangle = { 5, 6, 50, 60 };

   auto picon = ::pointer < ::nano::graphics::icon >::adopt(new ::nano::graphics::icon());

   pstill->set_icon(picon);

   pstill->fit_to_text();

   EXPECT_EQ(pstill->m_rectangle, (::rectangle_i32 { 5, 6, 5, 6 }));

   EXPECT_EQ(pstill->get_font_kind(), 3);

   pstill->m_iFontKind = 0;

   ::micro::system_user()->theme()->m_iFontKind = 11;

   EXPECT_EQ(pstill->get_font_kind(), 11);

   pstill->finalize();

}
