#include "veru/windowing/veru_window.h"


namespace veru
{


   namespace windowing
   {


      window::window() = default;


      window::~window() = default;


   } // namespace windowing


} // namespace veru
