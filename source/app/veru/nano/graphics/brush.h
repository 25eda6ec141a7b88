#pragma once


#include "veru/color/color.h"
#include "veru/nano/graphics/object.h"


namespace nano
{


   namespace graphics
   {


      class brush :
         virtual public ::nano::graphics::object
      {
      public:


         ::color::color m_color{ 0, 0, 0, 0 };


         brush();
         ~brush() override;


      };


   } // namespace graphics


} // namespace nano
