#include "led_design/screen/pixel_runs.h"

#include "veru/image/image.h"
#include "veru/image/pixel_fill.h"

#include <algorithm>
#include <utility>


namespace
{


   // Runs of the same top and bottom, one after another.
   template < typename VISIT >
   void for_each_band(const std::vector < pixel_run > & runa, VISIT visit)
   {

      for (::size_t iFirst = 0; iFirst < runa.size();)
      {

         ::size_t iEnd = iFirst + 1;

         while (iEnd < runa.size() && runa[iEnd].yTop == runa[iFirst].yTop && runa[iEnd].yBottom == runa[iFirst].yBottom)
         {

            iEnd++;

         }

         visit(iFirst, iEnd);

         iFirst = iEnd;

      }

   }


   // The pixel rows of a band inside the picture.
   std::pair < int, int > band_rows(const pixel_run & run, int cy)
   {

      const int yTop = std::clamp(run.yTop, 0, cy);

      return { yTop, std::clamp(run.yBottom, yTop, cy) };

   }


   // Each band's rows below the last one's: the rows between them can be cleared as they come.
   bool bands_follow_each_other(const std::vector < pixel_run > & runa, int cy)
   {

      int yNext = 0;

      bool bFollow = true;

      for_each_band(runa, [&](::size_t iFirst, ::size_t)
      {

         const auto [yTop, yBottom] = band_rows(runa[iFirst], cy);

         bFollow = bFollow && (yTop == yBottom || yTop >= yNext);

         yNext = std::max(yNext, yBottom);

      });

      return bFollow;

   }


   // The spans of a pixel row that none of the runs covers.
   std::vector < std::pair < int, int > > uncovered_spans(const std::vector < pixel_run > & runa, ::size_t iFirst, ::size_t iEnd, int cx)
   {

      std::vector < std::pair < int, int > > spana;

      for (::size_t i = iFirst; i < iEnd; i++)
      {

         spana.push_back({ std::clamp(runa[i].xLeft, 0, cx), std::clamp(runa[i].xRight, 0, cx) });

      }

      std::sort(spana.begin(), spana.end());

      std::vector < std::pair < int, int > > gapa;

      int x = 0;

      for (auto & span : spana)
      {

         if (span.first > x)
         {

            gapa.push_back({ x, span.first });

         }

         x = std::max(x, span.second);

      }

      if (x < cx)
      {

         gapa.push_back({ x, cx });

      }

      return gapa;

   }


   void clear_rows(::image::image * pimage, int yTop, int yBottom)
   {

      for (int y = yTop; y < yBottom; y++)
      {

         ::image_pixel::fill_pixels(pimage->pixel_address(0, y), pimage->m_size.cx, 0u);

      }

   }


} // namespace


void write_runs_row_by_row(::image::image * pimage, const std::vector < pixel_run > & runa, bool bClearing)
{

   const int cx = pimage->m_size.cx;

   const int cy = pimage->m_size.cy;

   if (bClearing && !bands_follow_each_other(runa, cy))
   {

      clear_rows(pimage, 0, cy);

      bClearing = false;

   }

   int yNext = 0;

   for_each_band(runa, [&](::size_t iFirst, ::size_t iEnd)
   {

      const auto [yTop, yBottom] = band_rows(runa[iFirst], cy);

      if (yTop == yBottom)
      {

         return;

      }

      const auto gapa = bClearing ? uncovered_spans(runa, iFirst, iEnd, cx) : std::vector < std::pair < int, int > >();

      if (bClearing)
      {

         clear_rows(pimage, yNext, yTop);

      }

      for (int y = yTop; y < yBottom; y++)
      {

         for (auto & gap : gapa)
         {

            ::image_pixel::fill_pixels(pimage->pixel_address(gap.first, y), gap.second - gap.first, 0u);

         }

         for (::size_t i = iFirst; i < iEnd; i++)
         {

            const int xLeft = std::max(0, runa[i].xLeft);

            const int xRight = std::min(cx, runa[i].xRight);

            ::image_pixel::fill_pixels(pimage->pixel_address(xLeft, y), std::max(0, xRight - xLeft), runa[i].uPixel);

         }

      }

      yNext = yBottom;

   });

   if (bClearing)
   {

      clear_rows(pimage, yNext, cy);

   }

}
