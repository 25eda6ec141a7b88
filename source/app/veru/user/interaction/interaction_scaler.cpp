#include "veru/user/interaction/interaction_scaler.h"
#include "veru/user/interaction/interaction.h"

#include <limits>


namespace user
{


   interaction_scaler::interaction_scaler() = default;


   interaction_scaler::~interaction_scaler() = default;


   void interaction_scaler::scale_to_monitor(::user::interaction * puserinteraction)
   {

      ::rectangle_i32 rectangleMonitor;

      puserinteraction->bestmonitor(&rectangleMonitor, {}, false, {}, {});

      scale_to_size(rectangleMonitor.size());

   }


   void interaction_scaler::scale_to_size(const ::size_i32 & size)
   {

      const double dScaleX = (double) size.cx / DESIGN_WIDTH;

      const double dScaleY = (double) size.cy / DESIGN_HEIGHT;

      // Equal within one epsilon counts as the horizontal ratio.
      const double dScale = dScaleX - dScaleY > std::numeric_limits < double >::epsilon() ? dScaleY : dScaleX;

      m_dScaleX = dScale;

      m_dScaleY = dScale;

   }


} // namespace user
