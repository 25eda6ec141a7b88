#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/object/object.h"
#include "veru/string/string.h"

#include <mutex>


namespace windowing { class window; }


namespace graphics
{


   class buffer_item;


   // The pixels of a frame as the bitmap source publishes them.
   struct pixel_block
   {

      int m_iWidth = 0;
      int m_iHeight = 0;
      // Bytes from one scan line to the next.
      int m_iScan = 0;
      const unsigned int * m_pimage32 = nullptr;

   };


   // A window's buffer of frames: the drawing pass asks for a frame to draw into and hands it
   // back; the screen shows the other one. Lock order: the buffer's mutex, then the drawing
   // frame's, then the screen frame's.
   class graphics :
      virtual public ::object
   {
   public:


      static constexpr int PASS_CODE_ALLOWS_DEFAULT_SIZE = 2;


      ::windowing::window * m_pwindow = nullptr;
      bool m_bFrameDrawn = false;
      ::pointer_array < ::graphics::buffer_item > m_bufferitema;
      std::recursive_mutex m_mutexBuffer;


      graphics();
      ~graphics() override;


      virtual void initialize_graphics_graphics(::windowing::window * pwindow);
      virtual void destroy_buffer();
      virtual bool is_single_buffer_mode();
      virtual bool swap_buffers();
      virtual void update_screen();
      virtual void on_update_screen(::graphics::buffer_item * pitem);
      virtual void buffer_size_and_position(::graphics::buffer_item * pitem);
      virtual long long _001GetTopLeftWeightedOpaqueArea(const ::rectangle_i32 & rectangle);
      // Null when there is no frame or the window has no size and the code does not allow
      // the default size.
      virtual ::graphics::buffer_item * on_begin_draw(int & iPassCode);
      virtual bool _on_begin_draw(::graphics::buffer_item * pitem);
      virtual bool on_end_draw();
      virtual bool update_buffer(::graphics::buffer_item * pitem);
      virtual bool update_bitmap_source(const ::graphics::pixel_block & block);
      virtual void set_bitmap_source(const ::string & strName);
      virtual void close_bitmap_source();
      virtual ::string get_bitmap_source();
      virtual ::graphics::buffer_item * get_buffer_item();
      virtual ::graphics::buffer_item * get_screen_item();


   };


} // namespace graphics
