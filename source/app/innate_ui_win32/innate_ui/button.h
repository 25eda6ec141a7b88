#pragma once


#include "innate_ui_win32/innate_ui/window.h"
#include "veru/innate_ui/button.h"


namespace innate_ui_win32
{


   // A native push button (the default one); its parent's WM_COMMAND runs the click procedure.
   class button :
      virtual public ::innate_ui::button,
      virtual public ::innate_ui_win32::window
   {
   public:


      button();
      ~button() override;


      void _create_child_window(::innate_ui_win32::window * pwindowParent) override;
      // True when a click procedure ran.
      bool on_command() override;
      // Waits for the main thread; the button shows no picture.
      void set_icon(::innate_ui::icon * picon) override;


   };


} // namespace innate_ui_win32
