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


      void * m_hcursor = nullptr;
      // Made here from the picture: destroyed with the object.
      bool m_bOwnCursor = false;


      cursor();
      ~cursor() override;


      void * get_os_cursor() override;


      long long finalize() override;


   protected:


      void destroy_own_cursor();


   };


   // A cursor of the picture's pixels, alpha included; null for no picture or an unusable one.
   void * create_cursor_from_image(::image::image * pimage, int xHotspot, int yHotspot);


   // The system cursor that stands for a kind.
   const wchar_t * system_cursor_name(::enum_cursor ecursor);


} // namespace windowing_win32
