#pragma once


#include "innate_ui_win32/innate_ui/window.h"
#include "veru/innate_ui/button.h"


namespace innate_ui_win32
{


   // A native push button; its parent hands it the click.
   class button :
      virtual public ::innate_ui::button,
      virtual public ::innate_ui_win32::window
   {
   public:


      button();
      ~button() override;


   protected:


      const wchar_t * native_class() override;
      unsigned int native_style(bool bChild) override;
      void _set_icon(::innate_ui_win32::icon * picon) override;
      void on_control_notification() override;


   };


} // namespace innate_ui_win32
