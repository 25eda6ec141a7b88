#pragma once


namespace draw2d
{


   enum enum_alpha_mode : int
   {
      e_alpha_mode_none = 0,
      e_alpha_mode_set = 1,
      e_alpha_mode_blend = 2,
   };


   enum enum_smooth_mode : int
   {
      e_smooth_mode_none = 0,
      e_smooth_mode_high = 1,
      e_smooth_mode_antialias = 2,
      e_smooth_mode_antialias_8x8 = 3,
   };


   enum enum_interpolation_mode : int
   {
      e_interpolation_mode_none = 0,
      e_interpolation_mode_nearest_neighbor = 1,
      e_interpolation_mode_low_quality = 2,
      e_interpolation_mode_high_quality_bicubic = 3,
   };


   enum enum_compositing_quality : int
   {
      e_compositing_quality_default = 0,
      e_compositing_quality_high_speed = 1,
      e_compositing_quality_high_quality = 2,
   };


   enum enum_text_rendering_hint : int
   {
      e_text_rendering_hint_none = 0,
      e_text_rendering_hint_system_default = 1,
      e_text_rendering_hint_system_default_b = 2,
      e_text_rendering_hint_anti_alias = 3,
      e_text_rendering_hint_anti_alias_grid_fit = 4,
      e_text_rendering_hint_single_bit_per_pixel = 5,
      e_text_rendering_hint_single_bit_per_pixel_grid_fit = 6,
      e_text_rendering_hint_clear_type_grid_fit = 7,
   };


} // namespace draw2d
