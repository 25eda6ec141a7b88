#pragma once


#include "veru/graphics/bitmap_source_buffer.h"
#include "veru/graphics/double_buffer.h"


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


      buffer();
      ~buffer() override;


      void initialize_graphics_graphics(::windowing::window * pwindow) override;
      void destroy_buffer() override;
      bool is_single_buffer_mode() override;
      bool swap_buffers() override;
      bool _on_begin_draw(::graphics::buffer_item * pitem) override;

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
