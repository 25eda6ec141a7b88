#include "veru/nano/graphics/pen.h"


namespace nano
{


   namespace graphics
   {


      pen::pen() = default;


      pen::~pen() = default;


   } // namespace graphics


} // namespace nano
