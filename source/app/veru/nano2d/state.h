#pragma once


#include "veru/geometry/matrix.h"
#include "veru/nano2d/paint.h"
#include "veru/object/particle.h"
#include "veru/string/string.h"


namespace nano2d
{


   // The drawing state that save and restore keep; implementations add their own objects.
   class state :
      virtual public ::particle
   {
   public:


      int source_rgb_factor = 0;
      int destination_rgb_factor = 0;
      int source_alpha_factor = 0;
      int destination_alpha_factor = 0;
      int shape_antialias = 0;
      ::nano2d::paint fill;
      ::nano2d::paint stroke;
      float stroke_width = 0.f;
      float miter_limit = 0.f;
      int line_join = 0;
      int line_cap = 0;
      float alpha = 0.f;
      float transform[6] = {};
      float scissor_transform[6] = {};
      float scissor_extent[2] = {};
      float line_height = 0.f;
      int saved_graphics_state = 0;
      ::string font_face;
      bool switch_on = true;
      float font_size = 0.f;
      int text_align = 0;
      ::geometry2d::matrix graphics_transform;


      state();
      ~state() override;


      void reset();
      // Every field of the record; the implementation's own objects are its business.
      void copy_record(const state & stateSource);


   };


} // namespace nano2d
