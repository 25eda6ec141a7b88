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
   // Clipped as the blend clips.
   ::image_pixel::span compose_span(::image::image * pimageFrame, const ::point_type < int > & pointTarget, ::image::image * pimageSource)
   {

      return ::image_pixel::clip(pimageFrame->m_point.x + pointTarget.x, pimageFrame->m_point.y + pointTarget.y, 0, 0, pimageSource->m_size.cx, pimageSource->m_size.cy, pimageFrame->m_size, pimageSource->m_size);

   }


   void compose_runs(::image::image * pimageFrame, const ::point_type < int > & pointTarget, ::image::image * pimageSource, const unsigned int * puBackground)
   {

      pimageFrame->map();

      pimageSource->map();

      // A source wholly past the frame's far edge clips to a negative count: nothing to draw.
      const auto span = compose_span(pimageFrame, pointTarget, pimageSource);

      if (span.is_empty() || span.is_negative() || !pimageFrame->m_pimage32 || !pimageSource->m_pimage32)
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


void compose_layer_pixels_over_clear(::image::image * pimageFrame, const ::point_type < int > & pointTarget, ::image::image * pimageSource)
{

   pimageFrame->map();

   pimageSource->map();

   const auto span = compose_span(pimageFrame, pointTarget, pimageSource);

   if (pimageFrame->m_point != ::point_type < int > { 0, 0 } || span.is_empty() || span.is_negative() || !pimageFrame->m_pimage32 || !pimageSource->m_pimage32)
   {

      pimageFrame->clear(0);

      compose_runs(pimageFrame, pointTarget, pimageSource, nullptr);

      return;

   }

   const int cx = pimageFrame->m_size.cx;

   // Source-over onto clear pixels leaves the source's own pixels, whatever they hold: the
   // rows are copied instead of cleared and blended.
   for (int y = 0; y < pimageFrame->m_size.cy; y++)
   {

      auto p = pimageFrame->pixel_address(0, y);

      if (y < span.m_yDst || y >= span.m_yDst + span.m_cy)
      {

         std::fill_n(p, cx, 0u);

         continue;

      }

      std::fill_n(p, span.m_xDst, 0u);

      std::memcpy(p + span.m_xDst, pimageSource->pixel_address(span.m_xSrc, span.m_ySrc + y - span.m_yDst), (size_t) span.m_cx * 4);

      std::fill(p + span.m_xDst + span.m_cx, p + cx, 0u);

   }

}


void compose_over_background(::image::image * pimageTarget, ::image::image * pimageSource, unsigned int uBackground)
{

   if (pimageTarget->m_size != pimageSource->m_size)
   {

      throw ::exception(::error_failed);

   }

   compose_runs(pimageTarget, { 0, 0 }, pimageSource, &uBackground);

}
