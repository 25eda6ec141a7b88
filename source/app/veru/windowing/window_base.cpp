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

      // The window part finalizes the object; the channel adds only its own part.
      auto iFinalized = ::veru::windowing::window::finalize();

      finalize_channel();

      return iFinalized;

   }


} // namespace windowing
