#pragma once


#include "innate_ui_win32/innate_ui/window.h"
#include "veru/innate_ui/still.h"


namespace innate_ui_win32
{


   // A native static control: a text, or a picture once it shows an icon.
   class still :
      virtual public ::innate_ui::still,
      virtual public ::innate_ui_win32::window
   {
   public:


      still();
      ~still() override;


      void create_icon_still(::innate_ui::window * pwindowParent) override;


   protected:


      const wchar_t * native_class() override;
      unsigned int native_style(bool bChild) override;
      void _set_icon(::innate_ui_win32::icon * picon) override;


   };


} // namespace innate_ui_win32
