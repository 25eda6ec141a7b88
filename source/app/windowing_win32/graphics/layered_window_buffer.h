#pragma once


#include "veru/image/pixmap.h"
#include "veru/object/particle.h"


struct HBITMAP__;
struct HDC__;


namespace windowing_win32
{


   // A layered window's frame memory: a top-down 32-bit DIB section selected into a memory DC
   // compatible with the screen. The pixel map's size is the visible part, its raw size the DIB's.
   class layered_window_buffer :
      virtual public ::particle
   {
   public:


      ::image::pixmap m_pixmap;
      ::HBITMAP__ * m_hbitmap = nullptr;
      // What the memory DC held when it was made; selected back before it is deleted.
      void * m_hgdiobjDefault = nullptr;
      ::HDC__ * m_hdcMemory = nullptr;


      layered_window_buffer();
      ~layered_window_buffer() override;


      // A new DIB of the size replaces the old one; false, with the old one kept, when the
      // system gives none. A memory DC that cannot be made tears everything down and throws.
      bool allocate(const ::size_i32 & size);
      // The memory DC and the DIB go; the object stays.
      void free_memory();


   };


} // namespace windowing_win32
