#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/string/string.h"


namespace nano2d
{


   // One row of a broken text: its bytes without leading or trailing spaces or line break.
   class text_row :
      virtual public ::particle
   {
   public:


      ::string text;
      float width = 0.f;
      float min_x = 0.f;
      float max_x = 0.f;


      text_row();
      ~text_row() override;


   };


   // A text broken into rows for a width; kept between frames by whoever made it.
   class text_box :
      virtual public ::particle
   {
   public:


      ::pointer_array < ::nano2d::text_row > rows;
      float break_width = 0.f;


      text_box();
      ~text_box() override;


   };


} // namespace nano2d
