#include "veru/nano2d/state.h"


namespace nano2d
{


   state::state() = default;


   state::~state() = default;


   void state::reset()
   {

      source_rgb_factor = 1;
      destination_rgb_factor = 128;
      source_alpha_factor = 1;
      destination_alpha_factor = 128;
      shape_antialias = 1;
      fill = ::nano2d::paint::from_color(::nano2d::argb(0xFFFFFFFF));
      stroke = ::nano2d::paint::from_color(::nano2d::argb(0xFF000000));
      stroke_width = 1.f;
      miter_limit = 10.f;
      line_join = 1;
      line_cap = 0;
      alpha = 1.f;
      const float fIdentity[6] = { 1.f, 0.f, 0.f, 1.f, 0.f, 0.f };
      for (int i = 0; i < 6; i++)
      {
         transform[i] = fIdentity[i];
         scissor_transform[i] = 0.f;
      }
      scissor_extent[0] = -1.f;
      scissor_extent[1] = -1.f;
      line_height = 1.f;
      saved_graphics_state = 0;
      font_face.clear();
      switch_on = false;
      font_size = 16.f;
      text_align = 0x41;

   }


   void state::copy_record(const state & stateSource)
   {

      source_rgb_factor = stateSource.source_rgb_factor;
      destination_rgb_factor = stateSource.destination_rgb_factor;
      source_alpha_factor = stateSource.source_alpha_factor;
      destination_alpha_factor = stateSource.destination_alpha_factor;
      shape_antialias = stateSource.shape_antialias;
      fill = stateSource.fill;
      stroke = stateSource.stroke;
      stroke_width = stateSource.stroke_width;
      miter_limit = stateSource.miter_limit;
      line_join = stateSource.line_join;
      line_cap = stateSource.line_cap;
      alpha = stateSource.alpha;
      for (int i = 0; i < 6; i++)
      {
         transform[i] = stateSource.transform[i];
         scissor_transform[i] = stateSource.scissor_transform[i];
      }
      scissor_extent[0] = stateSource.scissor_extent[0];
      scissor_extent[1] = stateSource.scissor_extent[1];
      line_height = stateSource.line_height;
      font_face = stateSource.font_face;
      switch_on = stateSource.switch_on;
      font_size = stateSource.font_size;
      text_align = stateSource.text_align;

   }


} // namespace nano2d
