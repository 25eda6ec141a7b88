#include "veru/windowing/window.h"

#include "veru/geometry/rectangle_difference.h"
#include "veru/graphics/buffer_item.h"
#include "veru/graphics/graphics.h"
#include "veru/image/image.h"
#include "veru/image/image_pixel.h"

#include <algorithm>
#include <functional>
#include <mutex>


namespace windowing
{


   namespace
   {


      // Pixels of the image inside the rectangle (image coordinates) that the test accepts.
      long long count_pixels_in(::image::image * pimage, const ::rectangle_i32 & rectangle, const std::function < bool(unsigned int) > & accepts)
      {

         pimage->map();

         const auto rectangleInside = ::rectangle_intersection(rectangle, { 0, 0, pimage->m_size.cx, pimage->m_size.cy });

         if (!pimage->m_pimage32 || rectangleInside.is_empty())
         {

            return 0;

         }

         long long c = 0;

         for (int y = rectangleInside.top; y < rectangleInside.bottom; y++)
         {

            const unsigned int * p = pimage->pixel_address(0, y);

            for (int x = rectangleInside.left; x < rectangleInside.right; x++)
            {

               if (accepts(p[x]))
               {

                  c++;

               }

            }

         }

         return c;

      }


      // The shown frame's pixels inside a screen rectangle, under the buffer's and the frame's locks.
      long long count_buffer_pixels(::windowing::window * pwindow, const ::rectangle_i32 & rectangleScreen, const std::function < bool(const ::image::image *, unsigned int) > & accepts)
      {

         auto pgraphics = pwindow->m_pgraphics;

         if (!pgraphics)
         {

            return 0;

         }

         std::lock_guard lockBuffer(pgraphics->m_mutexBuffer);

         auto pitem = pgraphics->get_screen_item();

         if (!pitem || !pitem->m_pimage)
         {

            return 0;

         }

         std::lock_guard lockItem(*pitem->m_pmutex);

         const auto pointOrigin = pwindow->client_screen_origin();

         const auto rectangleImage = rectangleScreen.moved_by({ -pointOrigin.x, -pointOrigin.y });

         ::image::image * pimage = pitem->m_pimage;

         return count_pixels_in(pimage, rectangleImage, [pimage, &accepts](unsigned int uPixel) { return accepts(pimage, uPixel); });

      }


   } // namespace


   long long window::count_opaque_pixels(const ::rectangle_i32 & rectangleScreen)
   {

      return count_buffer_pixels(this, rectangleScreen, [](const ::image::image * pimage, unsigned int uPixel)
      {

         return ::image_pixel::bytes(&uPixel)[::image_pixel::channel(pimage->m_uChannelMap, 3)] != 0;

      });

   }


   long long window::count_colour_pixels(const ::color::color & color, const ::rectangle_i32 & rectangleScreen)
   {

      return count_buffer_pixels(this, rectangleScreen, [&color](const ::image::image * pimage, unsigned int uPixel)
      {

         return uPixel == ::image_pixel::premultiplied(pimage->m_uChannelMap, color);

      });

   }


   long long window::visible_opaque_pixels()
   {

      long long c = 0;

      for (auto & rectangle : visible_rectangles())
      {

         c += count_opaque_pixels(rectangle);

      }

      return c;

   }


   long long window::visible_colour_pixels(const ::color::color & color)
   {

      long long c = 0;

      for (auto & rectangle : visible_rectangles())
      {

         c += count_colour_pixels(color, rectangle);

      }

      return c;

   }


   bool window::copy_buffer_image(::image::image * pimageTarget)
   {

      auto pgraphics = m_pgraphics;

      if (!pgraphics || !pimageTarget)
      {

         return false;

      }

      std::lock_guard lockBuffer(pgraphics->m_mutexBuffer);

      auto pitem = pgraphics->get_screen_item();

      if (!pitem || !pitem->m_pimage)
      {

         return false;

      }

      std::lock_guard lockItem(*pitem->m_pmutex);

      ::image::image * pimageSource = pitem->m_pimage;

      if (!pimageTarget->create(pimageSource->m_size))
      {

         return false;

      }

      pimageSource->map();

      pimageTarget->map();

      return pimageTarget->copy_from({ 0, 0, pimageSource->m_size.cx, pimageSource->m_size.cy }, pimageSource, { 0, 0 });

   }


} // namespace windowing
