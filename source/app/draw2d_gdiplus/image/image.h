#pragma once


#include "veru/image/image.h"


namespace draw2d_gdiplus
{


   // The framework image with a GDI+ bitmap and context laid over its pixels.
   class image :
      virtual public ::image::image
   {
   public:


      image();
      ~image() override;


      bool create(const ::size_type < int > & size, unsigned long long eflagCreate = 0, bool bPreserve = false) override;
      bool create_from_pixmap(const ::image::pixmap & pixmap) override;
      virtual bool create_from_graphics(::draw2d::graphics * pgraphics);
      // Unmapped images are drawn through this image's context instead.
      bool copy_from(const ::rectangle_type < int > & rectangleTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource) override;
      virtual bool draw_file_thumbnail(const ::scoped_string & scopedstrPath);


   };


} // namespace draw2d_gdiplus
