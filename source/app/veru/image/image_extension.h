#pragma once


#include "veru/image/image_frame.h"
#include "veru/object/particle.h"


namespace image
{


   class image;
   class image_frame_array;
   class size_image;


   // What an image keeps beside its pixels, made on first need.
   class image_extension :
      virtual public ::particle
   {
   public:


      // Not owned: the image holds its extension.
      ::image::image * m_pimage = nullptr;
      ::pointer < ::image::image_frame_array > m_pframea;
      ::pointer < ::image::size_image > m_psizeimage;
      // Delays are divided by it: 2 plays twice as fast.
      double m_dRate = 1.0;
      ::image::animation_state m_animationstate;


      image_extension();
      ~image_extension() override;


   };


} // namespace image
