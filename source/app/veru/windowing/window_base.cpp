#include "veru/windowing/window_base.h"


namespace windowing
{


   window_base::window_base() = default;


   window_base::~window_base() = default;


   void window_base::destroy_window()
   {

      ::veru::windowing::window::destroy_window();

      ::channel::finalize();

   }


   long long window_base::finalize()
   {

      ::veru::windowing::window::finalize();

      return ::channel::finalize();

   }


} // namespace windowing
