#pragma once


#include "led_design/layer/app_layer.h"
#include "veru/draw2d/graphics.h"
#include "veru/image/image.h"

#include <vector>


namespace led_design_test
{


   // The layer's offscreen, every row in turn, once the drawing reached it.
   inline std::vector < unsigned int > layer_offscreen_pixels(::app_layer & layer)
   {
      auto pimage = layer.m_pimageOffscreen;
      pimage->get_graphics()->sync();
      pimage->map();
      std::vector < unsigned int > pixels;
      for (int y = 0; y < pimage->m_size.cy; y++)
      {
         pixels.insert(pixels.end(), pimage->pixel_address(0, y), pimage->pixel_address(0, y) + pimage->m_size.cx);
      }
      return pixels;
   }


} // namespace led_design_test
