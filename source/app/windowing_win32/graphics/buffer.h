#pragma once


#include "veru/graphics/bitmap_source_buffer.h"
#include "veru/graphics/double_buffer.h"
#include "veru/geometry/rectangle_type.h"


struct HDC__;
struct HWND__;


namespace windowing_win32
{


   // The Win32 buffer of a window: two frames, the screen frame published after each swap
   // when the window names a bitmap source.
   class buffer :
      virtual public ::graphics::double_buffer,
      virtual public ::graphics::bitmap_source_buffer
   {
   public:


      bool m_bSingleBufferMode = false;
      // A layered window's presentation: the window's DC (held from frame to frame when it
      // came with DCX_WINDOW alone), whether the item's image draws straight into the DIB, and
      // when a frame last reached the screen (steady-clock nanoseconds; 0: never).
      ::HDC__ * m_hdcWindow = nullptr;
      bool m_bWindowDcHeld = false;
      bool m_bHosted = false;
      long long m_iLastPresentNanoseconds = 0;
      // What UpdateLayeredWindow answered for the last frame it was asked for.
      bool m_bPresented = false;


      buffer();
      ~buffer() override;


      void initialize_graphics_graphics(::windowing::window * pwindow) override;
      void destroy_buffer() override;
      bool is_single_buffer_mode() override;
      bool swap_buffers() override;
      // Whether the window has a graphics thread of either kind, read under the writers' locks.
      bool window_runs_graphics_thread();
      // A layered window's frame: its picture over the DIB at the requested size; any other
      // window's: the double buffer's sizing.
      bool _on_begin_draw(::graphics::buffer_item * pitem) override;
      // A layered window's item gets a DIB of at least the monitors' bounding size, and its
      // image is laid over the DIB's pixels; a window without WS_EX_LAYERED needs none.
      bool update_buffer(::graphics::buffer_item * pitem) override;
      // One frame: a layered window gets its pending placement, then UpdateLayeredWindow;
      // any other window is repainted, then gets the frame's shown size of the picture.
      void on_update_screen(::graphics::buffer_item * pitem) override;
      virtual ::HWND__ * get_hwnd();
      bool is_layered_window();
      virtual ::size_i32 monitors_bounding_size();
      bool get_window_dc();
      void release_window_dc();

      bool update_bitmap_source(const ::graphics::pixel_block & block) override;
      void set_bitmap_source(const ::string & strName) override;
      void close_bitmap_source() override;
      ::string get_bitmap_source() override;
      ::graphics::buffer_item * get_buffer_item() override;
      ::graphics::buffer_item * get_screen_item() override;

      ::file::path bitmap_source_folder() override;
      ::pointer < ::mutex > create_bitmap_source_mutex(const ::string & strMutexName) override;
      // Made with an access list of the current user and the system only; a file that another
      // user made before is refused.
      void prepare_bitmap_source_file(const ::file::path & path) override;


   };


} // namespace windowing_win32
