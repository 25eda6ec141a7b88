#include "veru/micro/button.h"
#include "veru/micro/details_window.h"
#include "veru/micro/message_box.h"
#include "veru/micro/popup_button.h"

#include <gtest/gtest.h>

#include <limits>


namespace
{


   struct screen_rectangle_case
   {

      int m_iScreenWidth;
      int m_iScreenHeight;
      ::rectangle_i32 m_rectangleExpected;

   };


   void expect_rectangle(const ::rectangle_i32 & rectangle, const ::rectangle_i32 & rectangleExpected, const char * pszWhat, int x, int y)
   {

      EXPECT_EQ(rectangle, rectangleExpected) << pszWhat << " at " << x << " x " << y << ": (" << rectangle.left << ", " << rectangle.top << ")-(" << rectangle.right << ", " << rectangle.bottom << ")";

   }


   // A box whose button row can be laid out for a size of the caller's choosing.
   class geometry_box :
      public ::micro::message_box
   {
   public:


      using ::micro::message_box::layout_buttons;


   };


} // namespace


TEST(MessageBoxGeometry, BoxIsCentredHalfTheMonitorWideWithPortraitAndNarrowRules)
{

   const screen_rectangle_case casea[] =
   {
      { 1920, 1080, { 480, 390, 1440, 690 } },
      // 150 < 200: nine tenths of the width; (270 / 16) * 5 high.
      { 300, 200, { 15, 60, 285, 140 } },
      { 1080, 1920, { 270, 825, 810, 1095 } },
   };

   for (auto & c : casea)
   {

      expect_rectangle(::micro::message_box_rectangle({ c.m_iScreenWidth, c.m_iScreenHeight }), c.m_rectangleExpected, "message box", c.m_iScreenWidth, c.m_iScreenHeight);

   }

}


TEST(MessageBoxGeometry, DetailsWindowIsTwiceAsHighWithoutPortraitRule)
{

   const screen_rectangle_case casea[] =
   {
      { 1920, 1080, { 480, 240, 1440, 840 } },
      { 1080, 1920, { 270, 792, 810, 1127 } },
   };

   for (auto & c : casea)
   {

      expect_rectangle(::micro::details_window_rectangle({ c.m_iScreenWidth, c.m_iScreenHeight }), c.m_rectangleExpected, "details window", c.m_iScreenWidth, c.m_iScreenHeight);

   }

}


TEST(MessageBoxGeometry, PopupStaysTenPixelsInsideTheDisplayOrIsCentred)
{

   struct popup_case
   {

      int x;
      int y;
      ::rectangle_i32 m_rectangleExpected;

   };

   constexpr int NO_POSITION = ::std::numeric_limits < int >::min();

   const popup_case casea[] =
   {
      { NO_POSITION, NO_POSITION, { 885, 490, 1035, 590 } },
      { 1900, 1070, { 1760, 970, 1910, 1070 } },
      { 0, 0, { 10, 10, 160, 110 } },
      { 500, 300, { 500, 300, 650, 400 } },
      { NO_POSITION, 300, { 885, 490, 1035, 590 } },
      { 300, NO_POSITION, { 885, 490, 1035, 590 } },
      { ::std::numeric_limits < int >::max(), ::std::numeric_limits < int >::max(), { 1760, 970, 1910, 1070 } },
      { NO_POSITION + 1, NO_POSITION + 1, { 10, 10, 160, 110 } },
   };

   for (auto & c : casea)
   {

      expect_rectangle(::micro::popup_button_rectangle(c.x, c.y, { 1920, 1080 }), c.m_rectangleExpected, "popup", c.x, c.y);

   }

}


TEST(MessageBoxGeometry, ButtonsStandRightToLeftAlongTheBottomAFifthOfTheBoxEach)
{

   struct case_t { ::rectangle_i32 m_rectangleBox; int m_iButtons; ::rectangle_i32 m_rectangleFirst; ::rectangle_i32 m_rectangleLast; };

   const case_t cases[] =
   {
      // 960 by 300: margin 24, buttons 192 by 60 with their bottom at 276.
      { { 480, 390, 1440, 690 }, 3, { 312, 216, 504, 276 }, { 744, 216, 936, 276 } },
      { { 480, 390, 1440, 690 }, 1, { 744, 216, 936, 276 }, { 744, 216, 936, 276 } },
      // 270 by 80: margin 6.75, buttons 54 by 16 with their bottom at 73.
      { { 15, 60, 285, 140 }, 2, { 149, 57, 203, 73 }, { 209, 57, 263, 73 } },
   };

   for (const auto & c : cases)
   {

      auto pbox = ::pointer < geometry_box >::adopt(new geometry_box());

      pbox->m_rectangle = c.m_rectangleBox;

      for (int iButton = 0; iButton < c.m_iButtons; iButton++)
      {

         pbox->add_button("Button", iButton + 1, 'b');

      }

      pbox->layout_buttons();

      // Created without a request, or answered before its window came, it focuses and places
      // nothing: the buttons stay as laid out.
      pbox->on_create();

      expect_rectangle(pbox->get_button(0)->m_rectangle, c.m_rectangleFirst, "first button", c.m_iButtons, c.m_rectangleBox.width());

      expect_rectangle(pbox->get_button(c.m_iButtons - 1)->m_rectangle, c.m_rectangleLast, "last button", c.m_iButtons, c.m_rectangleBox.width());

      pbox->finalize();

   }

}
