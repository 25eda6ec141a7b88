#pragma once


#include "veru/graphics/graphics.h"


namespace graphics
{


   // Two frames: the drawing pass fills one while the screen shows the other, and each
   // swap exchanges them. Frame images only grow, and are never below 1920 x 1080.
   class double_buffer :
      virtual public ::graphics::graphics
   {
   public:


      static constexpr int MINIMUM_IMAGE_WIDTH = 1920;
      static constexpr int MINIMUM_IMAGE_HEIGHT = 1080;


      int m_iCurrent = 0;


      double_buffer();
      ~double_buffer() override;


      void initialize_graphics_graphics(::windowing::window * pwindow) override;
      bool swap_buffers() override;
      void update_screen() override;
      bool _on_begin_draw(::graphics::buffer_item * pitem) override;
      ::graphics::buffer_item * get_buffer_item() override;
      ::graphics::buffer_item * get_screen_item() override;


   };


} // namespace graphics
