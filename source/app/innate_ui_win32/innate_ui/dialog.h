#pragma once


#include "innate_ui_win32/innate_ui/window.h"
#include "veru/innate_ui/dialog.h"


namespace innate_ui_win32
{


   // A popup window with a dialog frame on the dialog face; no modal loop and no result.
   class dialog :
      virtual public ::innate_ui::dialog,
      virtual public ::innate_ui_win32::window
   {
   public:


      dialog();
      ~dialog() override;


      void fill_window_class(::tagWNDCLASSEXW & wndclass) override;
      void _create_window() override;


   };


} // namespace innate_ui_win32
