#include "veru/user/interaction/interaction.h"
#include "veru/windowing/windowing_display.h"


namespace user
{


   void interaction::design_window_normal(::enum_display edisplay)
   {

      auto & stateLading = m_layout.lading();

      const auto rectangle = stateLading.rectangle();

      trace_information_format("design_window_normal rectangle : %s", ::windowing::xy_wh(rectangle).c_str());

      good_restore(nullptr, rectangle, true, stateLading.m_activation, stateLading.m_zorder, edisplay);

   }


} // namespace user
