#pragma once


#include "innate_ui_win32/innate_ui/window.h"
#include "veru/innate_ui/still.h"


namespace Gdiplus { class GpImage; }


namespace innate_ui_win32
{


   // A native static control: a text, or, made by create_icon, a picture that GDI+ draws
   // stretched over the whole control.
   class still :
      virtual public ::innate_ui::still,
      virtual public ::innate_ui_win32::window
   {
   public:


      bool m_bIcon = false;
      // Owned; the picture of the last set_icon, null when none decoded.
      ::Gdiplus::GpImage * m_pimage = nullptr;


      still();
      ~still() override;


      void create_icon(::innate_ui::window * pwindowParent) override;
      void _create_child_window(::innate_ui_win32::window * pwindowParent) override;
      // Reached only in icon mode, where the control's messages come to the still.
      long long on_window_message(unsigned int uMessage, unsigned long long wparam, long long lparam) override;
      // Decoded on the main thread, the caller waiting; drawn at the next paint.
      void set_icon(::innate_ui::icon * picon) override;


   protected:


      void paint_picture();
      void replace_image(::Gdiplus::GpImage * pimage);


   };


} // namespace innate_ui_win32
