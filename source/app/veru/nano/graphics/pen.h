#pragma once


#include "veru/color/color.h"
#include "veru/nano/graphics/object.h"


namespace nano
{


   namespace graphics
   {


      class pen :
         virtual public ::nano::graphics::object
      {
      public:


         // In device units; whoever makes the pen sets it.
         int m_iWidth = 0;
         ::color::color m_color{ 0, 0, 0, 0 };


         pen();
         ~pen() override;


      };


   } // namespace graphics


} // namespace nano
