#pragma once


#include "veru/micro/dialog.h"


namespace veru { namespace user { class interaction; } }


namespace micro
{


   // A top-most 150 by 100 dialog at a screen point: one labelled choice (6) over "Cancel" (2).
   class popup_button :
      virtual public ::micro::dialog
   {
   public:


      // Its user reads it directly once the popup has ended.
      ::payload m_payloadResult;


      popup_button();
      ~popup_button() override;


      // Places and fills the popup; the smallest 32-bit integer for x or y centres it.
      virtual void open_popup(const ::string & strLabel, int x, int y, ::veru::user::interaction * pinteractionOwner);

      void set_dialog_result(const ::payload & payloadResult) override;
      void on_click(const ::payload & payloadItem, ::user::mouse * pmouse) override;


   };


   // The popup's rectangle at the point, kept 10 pixels inside the display.
   ::rectangle_i32 popup_button_rectangle(int x, int y, const ::size_i32 & sizeDisplay);


} // namespace micro
