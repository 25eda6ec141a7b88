#pragma once


#include "veru/channel/channel.h"
#include "veru/windowing/veru_window.h"


namespace windowing
{


   // A native window that takes part in routing: the base layer's window with a channel.
   class window_base :
      virtual public ::veru::windowing::window,
      virtual public ::channel
   {
   public:


      window_base();
      ~window_base() override;


      // The window's own destroy step first, then the handler tables are emptied.
      void destroy_window() override;

      // The element part first, then the channel part.
      long long finalize() override;


   };


} // namespace windowing
