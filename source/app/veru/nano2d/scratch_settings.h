#pragma once


namespace draw2d { class graphics; }


namespace nano2d
{


   // The settings that decide which pixels a drawing touches, taken over by a scratch picture
   // from the target where they differ (both record what was last set on them).
   void take_drawing_settings(::draw2d::graphics * pgraphicsScratch, ::draw2d::graphics * pgraphics);


} // namespace nano2d
