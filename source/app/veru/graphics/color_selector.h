#pragma once


#include "veru/color/color.h"
#include "veru/object/particle.h"


namespace graphics
{


   // Holds the colour a selector shows and edits, and names what it needs of its host.
   class color_selector :
      virtual public ::particle
   {
   public:


      ::color::hls m_hls;


      color_selector();
      ~color_selector() override;


      virtual void set_hls(const ::color::hls & hls);
      virtual ::color::hls get_hls();
      // Called after a pick changed the colour, before the change callback.
      virtual void on_hls_changed();
      // The host routes every mouse event to the selector until released.
      virtual void capture_mouse() = 0;
      virtual void release_mouse() = 0;
      virtual void request_redraw() = 0;


   };


} // namespace graphics
