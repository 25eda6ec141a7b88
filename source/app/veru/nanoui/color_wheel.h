#pragma once


#include "veru/graphics/color_wheel.h"
#include "veru/nanoui/widget.h"


namespace nanoui
{


   // The colour wheel on screen: the widget hosts the wheel's capture and redraw.
   class ColorWheel :
      public ::nanoui::Widget,
      public ::graphics::color_wheel
   {
   public:


      ColorWheel(::nanoui::Widget * pwidgetParent, const ::color::hls & hls);
      ~ColorWheel() override;


      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      bool mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers) override;
      ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void draw(::nano2d::context * pcontext) override;

      void capture_mouse() override;
      void release_mouse() override;
      void request_redraw() override;


   };


} // namespace nanoui
