#include "veru/windowing/top_level_windows.h"


namespace windowing
{


   top_level_windows::top_level_windows() = default;


   top_level_windows::~top_level_windows() = default;


   void top_level_windows::add_window(::windowing::window *)
   {

   }


} // namespace windowing
