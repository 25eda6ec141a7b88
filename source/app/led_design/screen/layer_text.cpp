#include "led_design/screen/layer_text.h"

#include "veru/exception/exception.h"

#include <cstdio>


bool draw_layer_text(const std::function < void() > & draw)
{

   try
   {

      draw();

   }
   catch (const ::exception & exception)
   {

      std::printf("Layer texts left out, their font cannot be used: %s\n", exception.m_strMessage.c_str());

      return false;

   }

   return true;

}
