#pragma once


#include "veru/geometry/size_type.h"
#include "veru/object/particle.h"


namespace image
{


   class image_drawing;


   // Things that draw pictures: a context, or an image that hands the drawing to its own.
   class image_drawer :
      virtual public ::particle
   {
   public:


      virtual ::size_type < int > image_drawer_size();
      virtual bool has_alpha_blend();
      // Draws through the alpha-blend mask; false when the mask does not cover the target.
      virtual bool draw_with_alpha_blend(const ::image::image_drawing & imagedrawing);
      // Nothing is drawn for a request without a source or without area.
      virtual bool draw(const ::image::image_drawing & imagedrawing);
      // The back-end's own drawing of the request.
      virtual void draw_image_raw(const ::image::image_drawing & imagedrawing);


   };


} // namespace image
