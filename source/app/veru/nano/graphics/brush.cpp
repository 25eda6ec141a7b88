#include "veru/nano/graphics/brush.h"


namespace nano
{


   namespace graphics
   {


      brush::brush() = default;


      brush::~brush() = default;


   } // namespace graphics


} // namespace nano
