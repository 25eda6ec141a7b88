#include "veru/micro/popup_button.h"

#include "veru/micro/button.h"
#include "veru/micro/message_box.h"
#include "veru/user/frame/enum_frame.h"

#include <limits>


namespace micro
{


   namespace
   {


      constexpr int POPUP_WIDTH = 150;
      constexpr int POPUP_HEIGHT = 100;
      constexpr int DISPLAY_MARGIN = 10;
      constexpr int BUTTON_HEIGHT = 50;
      constexpr int NO_POSITION = ::std::numeric_limits < int >::min();


      // Right or bottom first, then left or top, which wins on a display too small for both.
      // In 64 bits: a point near either end of the 32-bit range must not wrap.
      void keep_inside(long long & iLow, long long & iHigh, long long iDisplay)
      {

         if (iHigh > iDisplay - DISPLAY_MARGIN)
         {

            auto iShift = iHigh - (iDisplay - DISPLAY_MARGIN);

            iLow -= iShift;

            iHigh -= iShift;

         }

         if (iLow < DISPLAY_MARGIN)
         {

            auto iShift = DISPLAY_MARGIN - iLow;

            iLow += iShift;

            iHigh += iShift;

         }

      }


   } // namespace


   ::rectangle_i32 popup_button_rectangle(int x, int y, const ::size_i32 & sizeDisplay)
   {

      if (x == NO_POSITION || y == NO_POSITION)
      {

         x = (sizeDisplay.cx - POPUP_WIDTH) / 2;

         y = (sizeDisplay.cy - POPUP_HEIGHT) / 2;

      }

      long long iLeft = x;

      long long iRight = iLeft + POPUP_WIDTH;

      long long iTop = y;

      long long iBottom = iTop + POPUP_HEIGHT;

      keep_inside(iLeft, iRight, sizeDisplay.cx);

      keep_inside(iTop, iBottom, sizeDisplay.cy);

      return { (int) iLeft, (int) iTop, (int) iRight, (int) iBottom };

   }


   popup_button::popup_button()
   {

      m_uFrameFlags |= ::e_frame_top_most;

   }


   popup_button::~popup_button() = default;


   void popup_button::open_popup(const ::string & strLabel, int x, int y, ::veru::user::interaction * pinteractionOwner)
   {

      m_pinteractionOwner = pinteractionOwner;

      m_rectangle = popup_button_rectangle(x, y, main_screen_size());

      add_button(strLabel, 6, 'y');

      add_button("Cancel", 2, 'c');

      auto iWidth = m_rectangle.width();

      auto iBottom = m_rectangle.height();

      for (auto iButton = get_button_count() - 1; iButton >= 0; iButton--)
      {

         auto pbutton = get_button(iButton);

         pbutton->m_rectangle = { iWidth - POPUP_WIDTH, iBottom - BUTTON_HEIGHT, iWidth, iBottom };

         iBottom = pbutton->m_rectangle.top;

         // The buttons overlap by one pixel, so that their frames make one line.
         if (iButton > 0)
         {

            pbutton->m_rectangle.top--;

         }

      }

   }


   void popup_button::set_dialog_result(const ::payload & payloadResult)
   {

      // The answer that ended the popup stays its answer.
      if (!is_dialog_result_pending())
      {

         return;

      }

      m_payloadResult = payloadResult;

      end_dialog();

   }


   void popup_button::on_click(const ::payload & payloadItem, ::user::mouse * pmouse)
   {

      set_dialog_result(payloadItem);

      mark_handled(pmouse);

   }


} // namespace micro
