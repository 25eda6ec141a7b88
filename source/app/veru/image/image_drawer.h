#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/object/particle.h"


namespace image
{


   class image_drawing;
   class image_drawing_options;
   class image_source_interface;


   // Things that draw pictures: a context, or an image that hands the drawing to its own.
   class image_drawer :
      virtual public ::particle
   {
   public:


      virtual ::size_type < int > image_drawer_size();
      virtual bool has_alpha_blend();
      // Draws through the alpha-blend mask; false when the mask does not cover the target.
      virtual bool draw_with_alpha_blend(const ::image::image_drawing & imagedrawing);
      // Nothing is drawn for a request without a source or without area; otherwise the fast
      // path when the drawer is ready for it and takes it, else the general one.
      virtual bool draw(const ::image::image_drawing & imagedrawing);
      virtual bool is_ready(const ::image::image_drawing & imagedrawing);
      // False when it did not draw.
      virtual bool draw_direct(const ::image::image_drawing & imagedrawing);
      // The source's region at pointSource, of the target's size, into the target.
      virtual void draw_at(const ::rectangle_type < double > & rectangleTarget, ::image::image_source_interface * pimagesource, const ::image::image_drawing_options & options, const ::point_type < double > & pointSource);
      // The general path: same-size drawings go to draw_at, the others to stretch_drawing.
      virtual void draw_drawing(const ::image::image_drawing & imagedrawing);
      virtual void stretch_drawing(const ::rectangle_type < double > & rectangleTarget, ::image::image_source_interface * pimagesource, const ::image::image_drawing & imagedrawing, const ::rectangle_type < double > & rectangleSource);
      // The back-end's own drawing of the request.
      virtual void draw_image_raw(const ::image::image_drawing & imagedrawing);


   };


} // namespace image
