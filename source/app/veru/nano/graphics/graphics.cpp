#include "veru/nano/graphics/graphics.h"


namespace nano
{


   namespace graphics
   {


      graphics::graphics() = default;


      graphics::~graphics() = default;


   } // namespace graphics


} // namespace nano
