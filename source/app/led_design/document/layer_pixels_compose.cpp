#include "led_design/document/layer_pixels_compose.h"

#include "veru/exception/exception.h"
#include "veru/image/image.h"
#include "veru/image/image_pixel.h"

#include <algorithm>
#include <cstring>


namespace
{


   bool is_opaque(unsigned int uPixel) { return (uPixel >> 24) == 255; }


   // Pixels that neither copy nor leave the frame as it is.
   bool is_mixed(unsigned int uPixel) { return uPixel != 0 && !is_opaque(uPixel); }


   // With a background, every target pixel the source covers is that colour first (clear runs
   // take it, mixed ones blend over it), in the same pass.
   void compose_runs(::image::image * pimageFrame, const ::point_type < int > & pointTarget, ::image::image * pimageSource, const unsigned int * puBackground)
   {

      pimageFrame->map();

      pimageSource->map();

      // Clipped as the blend clips, failing where it fails.
      const auto span = ::image_pixel::clip(pimageFrame->m_point.x + pointTarget.x, pimageFrame->m_point.y + pointTarget.y, 0, 0, pimageSource->m_size.cx, pimageSource->m_size.cy, pimageFrame->m_size, pimageSource->m_size);

      if (span.is_negative())
      {

         throw ::exception(::error_failed);

      }

      if (span.is_empty() || !pimageFrame->m_pimage32 || !pimageSource->m_pimage32)
      {

         return;

      }

      const int n = span.m_cx;

      for (int r = 0; r < span.m_cy; r++)
      {

         const unsigned int * s = pimageSource->pixel_address(span.m_xSrc, span.m_ySrc + r);

         unsigned int * d = pimageFrame->pixel_address(span.m_xDst, span.m_yDst + r);

         for (int i = 0; i < n;)
         {

            const unsigned int u = s[i];

            int j = i + 1;

            if (u == 0)
            {

               while (j < n && s[j] == 0)
               {

                  j++;

               }

               if (puBackground)
               {

                  std::fill(d + i, d + j, *puBackground);

               }

            }
            else if (is_opaque(u))
            {

               while (j < n && is_opaque(s[j]))
               {

                  j++;

               }

               std::memcpy(d + i, s + i, (size_t) (j - i) * 4);

            }
            else
            {

               while (j < n && is_mixed(s[j]))
               {

                  j++;

               }

               if (puBackground)
               {

                  std::fill(d + i, d + j, *puBackground);

               }

               pimageFrame->blend({ span.m_xDst - pimageFrame->m_point.x + i, span.m_yDst - pimageFrame->m_point.y + r }, pimageSource, { span.m_xSrc + i, span.m_ySrc + r }, { j - i, 1 });

            }

            i = j;

         }

      }

   }


} // namespace


void compose_layer_pixels(::image::image * pimageFrame, const ::point_type < int > & pointTarget, ::image::image * pimageSource)
{

   compose_runs(pimageFrame, pointTarget, pimageSource, nullptr);

}


void compose_over_background(::image::image * pimageTarget, ::image::image * pimageSource, unsigned int uBackground)
{

   if (pimageTarget->m_size != pimageSource->m_size)
   {

      throw ::exception(::error_failed);

   }

   compose_runs(pimageTarget, { 0, 0 }, pimageSource, &uBackground);

}
