#include "veru/windowing/window.h"


namespace windowing
{


   double window::get_top_inset()
   {

      return 0.0;

   }


} // namespace windowing
