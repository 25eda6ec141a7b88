#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/geometry/size_type.h"
#include "veru/object/particle.h"


namespace image
{


   class image;


   // One frame of an animated picture.
   class image_frame :
      virtual public ::particle
   {
   public:


      ::pointer < ::image::image > m_pimage;


      image_frame();
      ~image_frame() override;


   };


   // The frames of an animated picture, bound to the image that owns them.
   class image_frame_array :
      virtual public ::particle
   {
   public:


      // Not owned: the owner's extension holds this array.
      ::image::image * m_pimageOwner = nullptr;
      ::size_type < int > m_size;
      ::pointer_array < ::image::image_frame > m_framea;


      image_frame_array();
      ~image_frame_array() override;


   };


} // namespace image
