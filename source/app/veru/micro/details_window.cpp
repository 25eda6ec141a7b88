#include "veru/micro/details_window.h"

#include "veru/message_box/message_box.h"


namespace micro
{


   namespace
   {


      // "Courier New" on Windows.
      constexpr int FIXED_WIDTH_FONT_KIND = 11;


   } // namespace


   ::rectangle_i32 details_window_rectangle(const ::size_i32 & sizeScreen)
   {

      auto iWidth = sizeScreen.cx / 2;

      auto iHeight = (sizeScreen.cx / 16) * 5;

      ::rectangle_i32 rectangle;

      rectangle.left = (sizeScreen.cx - iWidth) / 2;

      rectangle.top = (sizeScreen.cy - iHeight) / 2;

      rectangle.right = rectangle.left + iWidth;

      rectangle.bottom = rectangle.top + iHeight;

      return rectangle;

   }


   details_window::details_window()
   {

      m_strDetailsLabel = "Dump to file";

      m_iFontKind = FIXED_WIDTH_FONT_KIND;

   }


   details_window::~details_window() = default;


   void details_window::calculate_rectangle()
   {

      m_rectangle = details_window_rectangle(main_screen_size());

   }


   void details_window::on_click(const ::payload & payloadItem, ::user::mouse * pmouse)
   {

      if (!(payloadItem.as_atom() == ::atom("details")))
      {

         ::micro::message_box::on_click(payloadItem, pmouse);

         return;

      }

      if (auto prequest = request())
      {

         show_details_file(prequest->m_strDetails);

      }

      mark_handled(pmouse);

   }


} // namespace micro
