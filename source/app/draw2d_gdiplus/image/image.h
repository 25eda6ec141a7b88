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


      ::draw2d::graphics * get_graphics_direct() override;
      ::pointer < ::draw2d::bitmap > get_bitmap() override;
      ::pointer < ::draw2d::bitmap > detach_bitmap() override;

      using ::image::image::create;
      bool create(const ::size_type < int > & size, const unsigned int * pimage32Source, int iScanSource, unsigned long long eflagCreate, bool bPreserve) override;
      bool create_from_pixmap(const ::image::pixmap & pixmap) override;
      bool create_from_graphics(::draw2d::graphics * pgraphics) override;
      // A mask of where the source covers: 255 opaque to 0 clear in blue, green and red.
      virtual void create_alpha_mask(::image::image_source_interface * pimagesource, int cx, int cy);
      // Unmapped images are drawn through this image's context instead.
      bool copy_from(const ::rectangle_type < int > & rectangleTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource) override;
      using ::image::image::copy_from;
      // Only idle threads afford the two-pass resampler; others stretch through GDI+.
      bool scales_with_resampler() override;
      virtual bool draw_file_thumbnail(const ::scoped_string & scopedstrPath);


   };


} // namespace draw2d_gdiplus
