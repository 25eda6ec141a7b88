#include "veru/nano/graphics/font.h"


namespace nano
{


   namespace graphics
   {


      font::font() = default;


      font::~font() = default;


   } // namespace graphics


} // namespace nano
