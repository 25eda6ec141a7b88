#pragma once


#include "innate_ui_win32/innate_ui/window.h"
#include "veru/innate_ui/dialog.h"


namespace innate_ui_win32
{


   // A top-level window of the innate window class.
   class dialog :
      virtual public ::innate_ui::dialog,
      virtual public ::innate_ui_win32::window
   {
   public:


      dialog();
      ~dialog() override;


   };


} // namespace innate_ui_win32
