#include "veru/image/imaging.h"
#include "veru/color/color.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/image/image_context.h"
#include "veru/image/image.h"
#include "veru/image/image_array.h"
#include "veru/image/image_drawing.h"
#include "veru/image/svg/svg_rasterizer.h"
#include "veru/platform/system.h"


namespace image
{


   namespace
   {


      ::image::image_drawing region_drawing(::image::image * pimageSource, const ::rectangle_type < double > & rectangleSource, const ::rectangle_type < double > & rectangleTarget)
      {

         ::image::image_drawing imagedrawing;

         imagedrawing.m_pimagesource = pimageSource;

         imagedrawing.m_esource = ::image::e_source_pixels;

         imagedrawing.m_rectangleSource = rectangleSource;

         imagedrawing.m_rectangleTarget = rectangleTarget;

         return imagedrawing;

      }


   } // namespace


   imaging::imaging() = default;


   imaging::~imaging() = default;


   void imaging::initialize(::particle * pparticleOwner)
   {

      ::veru::department::initialize(pparticleOwner);

      m_pimagearray = ::pointer < ::image::image_array >::adopt(new ::image::image_array());

      m_pimagearray->initialize(this);

   }


   void imaging::channel_gray_blur_graphics(::draw2d::graphics * pgraphicsDestination, const ::point_type < double > & pointDestination, const ::size_type < double > & size, ::draw2d::graphics * pgraphicsSource, const ::point_type < double > & pointSource, int iChannel, const ::size_type < int > & sizeKernel)
   {

      run_on_graphics(pgraphicsDestination, pointDestination, size, pgraphicsSource, pointSource, &imaging::gray_blur_operation, iChannel, sizeKernel.cx, sizeKernel.cy);

   }


   void imaging::channel_gray_blur_clipped_graphics(::draw2d::graphics * pgraphicsDestination, const ::point_type < double > & pointDestination, const ::size_type < double > & size, ::draw2d::graphics * pgraphicsSource, const ::point_type < double > & pointSource, int iChannel, int iRadius)
   {

      run_on_graphics(pgraphicsDestination, pointDestination, size, pgraphicsSource, pointSource, &imaging::gray_clipped_operation, iChannel, iRadius, 0);

   }


   void imaging::channel_mask_blur_graphics(::draw2d::graphics * pgraphicsDestination, const ::point_type < double > & pointDestination, const ::size_type < double > & size, ::draw2d::graphics * pgraphicsSource, const ::point_type < double > & pointSource, int iChannel, int iRadius)
   {

      run_on_graphics(pgraphicsDestination, pointDestination, size, pgraphicsSource, pointSource, &imaging::mask_operation, iChannel, iRadius, 0);

   }


   void imaging::halo_graphics(::draw2d::graphics * pgraphicsDestination, const ::point_type < double > & pointDestination, const ::size_type < double > & size, ::draw2d::graphics * pgraphicsSource, const ::point_type < double > & pointSource, int iRadius, const ::color::color & color)
   {

      const unsigned int uColor = color.m_uchRed | (color.m_uchGreen << 8) | (color.m_uchBlue << 16) | ((unsigned int) color.m_uchAlpha << 24);

      run_on_graphics(pgraphicsDestination, pointDestination, size, pgraphicsSource, pointSource, &imaging::spread_operation, 0, iRadius, (int) uColor);

   }


   void imaging::run_on_graphics(::draw2d::graphics * pgraphicsDestination, const ::point_type < double > & pointDestination, const ::size_type < double > & size, ::draw2d::graphics * pgraphicsSource, const ::point_type < double > & pointSource, image_operation operation, int iChannel, int iA, int iB)
   {

      if (size.cx <= 0.0 || size.cy <= 0.0 || !pgraphicsDestination || !pgraphicsSource || !pgraphicsSource->m_pimage)
      {

         throw ::exception(::error_failed);

      }

      ::size_type < int > sizeImage{ (int) size.cx, (int) size.cy };

      auto pimageResult = new_scratch_image(sizeImage);

      auto pimageRegion = new_scratch_image(sizeImage);

      auto pgraphicsRegion = pimageRegion->get_graphics();

      if (!pgraphicsRegion)
      {

         throw ::exception(::error_failed);

      }

      pgraphicsRegion->set_alpha_mode(::draw2d::e_alpha_mode_set);

      pgraphicsRegion->draw(region_drawing(pgraphicsSource->m_pimage, { pointSource.x, pointSource.y, pointSource.x + size.cx, pointSource.y + size.cy }, { 0.0, 0.0, size.cx, size.cy }));

      (this->*operation)(pimageResult, pimageRegion, iChannel, iA, iB);

      pgraphicsDestination->draw(region_drawing(pimageResult, { 0.0, 0.0, (double) sizeImage.cx, (double) sizeImage.cy }, { pointDestination.x, pointDestination.y, pointDestination.x + size.cx, pointDestination.y + size.cy }));

   }


   void imaging::gray_blur_operation(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRows, int iColumns)
   {

      channel_gray_blur(pimageDestination, pimageSource, iChannel, iRows, iColumns);

   }


   void imaging::gray_clipped_operation(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRadius, int)
   {

      channel_gray_blur_clipped(pimageDestination, pimageSource, iChannel, iRadius);

   }


   void imaging::mask_operation(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRadius, int)
   {

      channel_mask_blur(pimageDestination, pimageSource, iChannel, iRadius);

   }


   bool imaging::rasterize_svg(::image::image * pimage, const ::image::svg_picture & picture, int iByteOrder)
   {

      if (!pimage || !pimage->m_pimage32)
      {

         return false;

      }

      ::image::svg_rasterizer rasterizer;

      rasterizer.m_iByteOrder = iByteOrder;

      rasterizer.rasterize(picture, 0.0f, 0.0f, 1.0f, (unsigned char *) pimage->m_pimage32, pimage->m_size.cx, pimage->m_size.cy, pimage->m_iScan);

      return true;

   }


   void imaging::spread_operation(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRadius, int iColor)
   {

      auto pdraw2d = ::draw2d::draw2d::current();

      if (!pdraw2d)
      {

         throw ::exception(::error_failed);

      }

      const auto uColor = (unsigned int) iColor;

      pimageDestination->fill_byte(0);

      pdraw2d->dilate_channel_32(pimageDestination, pimageSource, iChannel, iRadius, ::color::color((unsigned char) uColor, (unsigned char) (uColor >> 8), (unsigned char) (uColor >> 16), (unsigned char) (uColor >> 24)));

   }


   ::pointer < ::image::image > imaging::new_scratch_image(const ::size_type < int > & size)
   {

      auto psystem = ::platform::current_system();

      auto pimagecontext = psystem ? psystem->image_context() : nullptr;

      if (!pimagecontext)
      {

         throw ::exception(::error_failed);

      }

      auto pimage = pimagecontext->create_image(size, nullptr, 0);

      if (!pimage)
      {

         throw ::exception(::error_failed);

      }

      return pimage;

   }


} // namespace image
