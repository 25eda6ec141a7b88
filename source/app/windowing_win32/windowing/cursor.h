#pragma once


#include "veru/windowing/cursor.h"


namespace image { class image; }


namespace windowing_win32
{


   // The native cursor of a kind: the system's own, or one made from the cursor's picture.
   class cursor :
      public ::windowing::cursor
   {
   public:


      // Made on the first request and kept.
      void * m_hcursor = nullptr;
      // Made here from the picture: destroyed with the object; a system cursor is shared.
      bool m_bOwnCursor = false;


      cursor();
      ~cursor() override;


      // Throws when the system has no such cursor.
      virtual void load_system_cursor(::enum_cursor ecursor);
      // Throws for no picture, or one the system makes no cursor of.
      virtual void create_from_image(::image::image * pimage, int xHotspot, int yHotspot);


      void * get_os_cursor() override;


      long long finalize() override;


   protected:


      void destroy_own_cursor();


   };


   // A cursor of the picture's pixels, alpha included; null for no picture or an unusable one.
   void * create_cursor_from_image(::image::image * pimage, int xHotspot, int yHotspot);
   // The same as an icon.
   void * create_icon_from_image(::image::image * pimage);


   // The system cursor that stands for a kind.
   const wchar_t * system_cursor_name(::enum_cursor ecursor);


} // namespace windowing_win32
