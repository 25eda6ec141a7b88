#include "veru/image/image_array.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/image/image_drawing.h"
#include "veru/platform/system.h"
#include "veru/payload/payload.h"


namespace image
{


   image_array::image_array() = default;


   image_array::~image_array() = default;


   bool image_array::load_grid(::particle * pparticleCreator, const ::size_type < int > & size, const ::payload & payloadSource, int iColumns, int iRows, bool, bool)
   {

      // The natural cell size divides by them.
      if (iColumns < 1 || iRows < 1 || !pparticleCreator)
      {

         return false;

      }

      auto psystem = ::platform::current_system();

      auto pimagecontext = psystem ? psystem->image_context() : nullptr;

      // A picture given as it is serves; paths and bytes load through the image context.
      ::pointer < ::image::image > pimageSource = dynamic_cast < ::image::image * >(payloadSource.as_particle());

      if (!pimageSource && pimagecontext)
      {

         pimageSource = pimagecontext->load_new_image(payloadSource, {});

      }

      if (!pimageSource || !pimageSource->is_ok())
      {

         return false;

      }

      ::size_type < int > sizeNatural{ pimageSource->m_size.cx / iColumns, pimageSource->m_size.cy / iRows };

      ::size_type < int > sizeCell{ size.cx < 0 ? sizeNatural.cx : size.cx, size.cy < 0 ? sizeNatural.cy : size.cy };

      // More columns or rows than pixels, or a cell no picture can have, cuts nothing.
      if (!::image::image::is_creatable_size(sizeNatural) || !::image::image::is_creatable_size(sizeCell))
      {

         return false;

      }

      // Appended only when every cell was made: a failure leaves the array as it was.
      ::pointer_array < ::image::image > imageaCells;

      for (int r = 0; r < iRows; r++)
      {

         for (int c = 0; c < iColumns; c++)
         {

            ::pointer < ::image::image > pimage;

            if (pimagecontext)
            {

               pimage = pimagecontext->create_image(sizeCell, nullptr, -1, 1);

            }
            else
            {

               ::factory::__øconstruct(pparticleCreator, pparticleCreator->factory_map(), pimage);

               if (pimage)
               {

                  pimage->create(sizeCell);

               }

            }

            if (!pimage || !pimage->is_ok())
            {

               return false;

            }

            ::image::image_drawing imagedrawing;

            imagedrawing.m_pimagesource = pimageSource;

            imagedrawing.m_esource = ::image::e_source_pixels;

            imagedrawing.m_rectangleSource = { (double) c * sizeNatural.cx, (double) r * sizeNatural.cy, (double) (c + 1) * sizeNatural.cx, (double) (r + 1) * sizeNatural.cy };

            imagedrawing.m_rectangleTarget = { 0.0, 0.0, (double) sizeCell.cx, (double) sizeCell.cy };

            if (auto pgraphics = pimage->get_graphics())
            {

               pgraphics->draw(imagedrawing);

            }

            imageaCells.add(pimage);

         }

      }

      for (auto & pimage : imageaCells)
      {

         m_imagea.add(pimage);

      }

      return true;

   }


   bool image_array::load_grid_natural(::particle * pparticleCreator, const ::payload & payloadSource, int iColumns, int iRows, bool bFlagA, bool bFlagB)
   {

      return load_grid(pparticleCreator, { -1, -1 }, payloadSource, iColumns, iRows, bFlagA, bFlagB);

   }


} // namespace image
