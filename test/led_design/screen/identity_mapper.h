#pragma once


#include "led_design/widget/in_place_edit.h"


namespace led_design_test
{


   // Item coordinates are widget pixels.
   class identity_mapper :
      public ::nanoui::in_place_edit_mapper
   {
   public:

      ::nanoui::point_f32 map_to_widget(const ::nanoui::point_f32 & point) override { return point; }
      ::nanoui::point_f32 map_from_widget(const ::nanoui::point_f32 & point) override { return point; }

   };


} // namespace led_design_test
