#pragma once


#include "veru/draw2d/host.h"
#include "veru/geometry/size_type.h"


namespace user
{


   class interaction;


   // One uniform factor that fits a design made for a 1920 x 1080 surface into a size: the
   // smaller of the two ratios, so the design keeps its aspect. It converts nothing itself.
   class interaction_scaler :
      virtual public ::draw2d::host
   {
   public:


      static constexpr double DESIGN_WIDTH = 1920.0;
      static constexpr double DESIGN_HEIGHT = 1080.0;


      interaction_scaler();
      ~interaction_scaler() override;


      // The size of the element's best monitor.
      virtual void scale_to_monitor(::user::interaction * puserinteraction);
      // A negative or zero size is not clamped: the factor follows it.
      virtual void scale_to_size(const ::size_i32 & size);


   };


} // namespace user
