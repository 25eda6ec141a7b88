#include "veru/nano2d/text_masks.h"

#include "veru/nano2d/scratch_settings.h"

#include "veru/draw2d/brush.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/geometry/matrix.h"
#include "veru/image/image.h"
#include "veru/image/pixel_coverage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>


namespace nano2d
{


   namespace
   {


      // Room around the bounds: a text that reaches it is not whole inside them.
      constexpr int s_iMargin = 1;


      // The settings that decide how a text covers pixels, taken over from the target.
      void take_text_settings(::draw2d::graphics * pgraphicsScratch, ::draw2d::graphics * pgraphics)
      {

         ::nano2d::take_drawing_settings(pgraphicsScratch, pgraphics);

         if (pgraphicsScratch->m_etextrenderinghint != pgraphics->m_etextrenderinghint)
         {

            pgraphicsScratch->set_text_rendering_hint(pgraphics->m_etextrenderinghint);

         }

      }


      // The clip's device rectangles, as in_place_pixels describes them; false when one does
      // not lie on whole pixels, where the clip's edge is GDI+'s own to decide.
      bool whole_pixel_clip(::string strClip, std::vector < ::rectangle_type < int > > & rectanglea)
      {

         const char * psz = strClip.c_str();

         if (std::strncmp(psz, "clip", 4) != 0)
         {

            return false;

         }

         psz += 4;

         double x, y, w, h;

         int iRead = 0;

         while (std::sscanf(psz, " %lf,%lf,%lf,%lf%n", &x, &y, &w, &h, &iRead) == 4)
         {

            if (x != std::floor(x) || y != std::floor(y) || w != std::floor(w) || h != std::floor(h) || std::fabs(x) > 1e7 || std::fabs(y) > 1e7 || w > 1e7 || h > 1e7)
            {

               return false;

            }

            rectanglea.push_back({ (int) x, (int) y, (int) (x + w), (int) (y + h) });

            psz += iRead;

         }

         return *psz == '\0';

      }


      // The clip in device pixels: GDI+ gives it before the transform, here a whole-pixel move.
      bool device_clip(::draw2d::graphics * pgraphics, const ::string & strClip, std::vector < ::rectangle_type < int > > & rectanglea)
      {

         ::geometry2d::matrix matrix;

         if (!pgraphics->get_os_matrix(matrix) || matrix.m11 != 1.0 || matrix.m12 != 0.0 || matrix.m21 != 0.0 || matrix.m22 != 1.0
            || matrix.m31 != std::floor(matrix.m31) || matrix.m32 != std::floor(matrix.m32) || std::fabs(matrix.m31) > 1e7 || std::fabs(matrix.m32) > 1e7
            || !whole_pixel_clip(strClip, rectanglea))
         {

            return false;

         }

         for (auto & rectangle : rectanglea)
         {

            rectangle = rectangle.moved_by({ (int) matrix.m31, (int) matrix.m32 });

         }

         return true;

      }


      // Whether a text's coverage could be blended over the pixels of the row from x to xEnd:
      // each opaque, or clear under an opaque colour. Pixels outside the picture tell nothing.
      bool takes_coverage(::image::image * pimage, int x, int xEnd, int y, bool bOverClear)
      {

         if (y < 0 || y >= pimage->m_size.cy)
         {

            return true;

         }

         pimage->map();

         for (int i = std::max(0, x); i < std::min(xEnd, pimage->m_size.cx); i++)
         {

            const unsigned int u = *pimage->pixel_address(i, y);

            if ((u >> 24) != 255 && !(bOverClear && u == 0))
            {

               return false;

            }

         }

         return true;

      }


   } // namespace


   text_masks::text_masks() = default;


   text_masks::text_masks(enum_first_draw efirstdraw) :
      m_efirstdraw(efirstdraw)
   {

   }


   text_masks::~text_masks() = default;


   bool text_masks::draw(::draw2d::graphics * pgraphics, const std::string & strKey, const ::rectangle_type < double > & rectangleBounds, unsigned int uColor, const std::function < void(::draw2d::graphics *, ::draw2d::brush *, double, double) > & functionDraw, const ::nano2d::glyph_text * pglyphtext)
   {

      ::string strClip;

      const unsigned int uAlpha = uColor >> 24;

      auto pimage = uAlpha != 0 ? pgraphics->in_place_pixels(strClip) : nullptr;

      std::vector < ::rectangle_type < int > > rectangleaClip;

      if (!pimage || (!strClip.is_empty() && !device_clip(pgraphics, strClip, rectangleaClip)))
      {

         return false;

      }

      if (strClip.is_empty())
      {

         rectangleaClip.push_back({ 0, 0, pimage->m_size.cx, pimage->m_size.cy });

      }

      const double dLeft = std::floor(rectangleBounds.left);

      const double dTop = std::floor(rectangleBounds.top);

      const double dWidth = std::ceil(rectangleBounds.right) - dLeft;

      const double dHeight = std::ceil(rectangleBounds.bottom) - dTop;

      if (!(std::fabs(dLeft) < 1e7 && std::fabs(dTop) < 1e7 && dWidth > 0.0 && dHeight > 0.0 && dWidth <= 4096.0 && dHeight <= 4096.0))
      {

         return false;

      }

      const bool bOverClear = uAlpha == 255;

      // A text on a translucent box (a layer's label) finds pixels it could not be blended over
      // across the middle of its bounds, away from their margins: its coverage would be made only
      // to be refused, and GDI+ draws it.
      if (!takes_coverage(pimage, (int) (dLeft + dWidth / 4.0), (int) (dLeft + dWidth * 3.0 / 4.0), (int) (dTop + dHeight / 2.0), bOverClear))
      {

         return false;

      }

      // A translucent colour covers less: its coverage is kept apart.
      auto [iterator, bNew] = m_map.try_emplace(strKey + (char) uAlpha);

      auto & mask = iterator->second;

      mask.m_iPass = m_iPass;

      // A text seen once is drawn by GDI+: a design drawn the first time pays for no coverage.
      if (bNew && m_efirstdraw == e_first_draw_by_gdiplus)
      {

         return false;

      }

      if (!mask.m_bMade)
      {

         mask.m_bMade = true;

         make_mask(mask, pgraphics, (int) dWidth, (int) dHeight, dLeft, dTop, uAlpha, functionDraw, uAlpha == 255 ? pglyphtext : nullptr);

      }

      if (!mask.m_bUsable)
      {

         return false;

      }

      const int x0 = (int) dLeft + mask.m_rectangle.left;

      const int y0 = (int) dTop + mask.m_rectangle.top;

      const int cx = mask.m_rectangle.right - mask.m_rectangle.left;

      const ::rectangle_type < int > rectangleText{ std::max(0, x0), std::max(0, y0), std::min(pimage->m_size.cx, x0 + cx), std::min(pimage->m_size.cy, y0 + (mask.m_rectangle.bottom - mask.m_rectangle.top)) };

      // The clip's rectangles do not overlap: each pixel is met once.
      const auto each_span = [&](auto && function)
      {

         for (auto & rectangleClip : rectangleaClip)
         {

            const int xBegin = std::max(rectangleText.left, rectangleClip.left);

            const int xEnd = std::min(rectangleText.right, rectangleClip.right);

            for (int y = std::max(rectangleText.top, rectangleClip.top); xBegin < xEnd && y < std::min(rectangleText.bottom, rectangleClip.bottom); y++)
            {

               if (!function(pimage->pixel_address(xBegin, y), mask.m_uchaCoverage.data() + (size_t) (y - y0) * cx + (xBegin - x0), xEnd - xBegin))
               {

                  return false;

               }

            }

         }

         return true;

      };

      pimage->map();

      // Every pixel the text covers must be opaque, or clear under an opaque colour (a
      // screen's names over cabinets without a colour): over others GDI+ blends otherwise.
      if (!each_span([bOverClear](unsigned int * p, const unsigned char * puchCoverage, int iCount) { return bOverClear ? ::image_pixel::covered_pixels_opaque_or_clear(p, puchCoverage, iCount) : ::image_pixel::covered_pixels_opaque(p, puchCoverage, iCount); }))
      {

         return false;

      }

      // A translucent colour's coverage already holds its alpha.
      each_span([uColor, bOverClear](unsigned int * p, const unsigned char * puchCoverage, int iCount)
      {

         if (bOverClear)
         {

            ::image_pixel::blend_coverage_over_opaque_or_clear(p, puchCoverage, iCount, uColor);

            return true;

         }

         ::image_pixel::blend_coverage(p, puchCoverage, iCount, uColor | 0xff000000u);

         return true;

      });

      m_iDrawn++;

      return true;

   }


   bool text_masks::prepare_scratch(::draw2d::graphics * pgraphics, int cx, int cy)
   {

      if (m_pimageScratch && m_pimageScratch->m_size.cx >= cx && m_pimageScratch->m_size.cy >= cy && m_pbrushWhite)
      {

         return true;

      }

      const ::size_type < int > size{ std::max(cx, m_pimageScratch ? m_pimageScratch->m_size.cx : 0), std::max(cy, m_pimageScratch ? m_pimageScratch->m_size.cy : 0) };

      m_pimageScratch.release();

      ::pointer < ::image::image > pimageScratch;

      ::factory::__øconstruct(pgraphics, pgraphics->factory_map(), pimageScratch);

      if (!pimageScratch || !pimageScratch->create(size) || !pimageScratch->get_graphics())
      {

         return false;

      }

      pimageScratch->map();

      pimageScratch->clear(0);

      if (!m_pbrushWhite)
      {

         ::factory::__øconstruct(pgraphics, pgraphics->factory_map(), m_pbrushWhite);

         if (!m_pbrushWhite || !m_pbrushWhite->create_solid(::color::color(255, 255, 255, 255)))
         {

            m_pbrushWhite.release();

            return false;

         }

      }

      m_pimageScratch = pimageScratch;

      return true;

   }


   void text_masks::make_mask(mask & mask, ::draw2d::graphics * pgraphics, int cx, int cy, double dLeft, double dTop, unsigned int uAlpha, const std::function < void(::draw2d::graphics *, ::draw2d::brush *, double, double) > & functionDraw, const ::nano2d::glyph_text * pglyphtext)
   {

      mask.m_bUsable = false;

      const ::nano2d::glyph_stamps::rasterise rasterise = [this, pgraphics, uAlpha](::nano2d::text_coverage & coverage, int cxGlyph, int cyGlyph, const std::function < void(::draw2d::graphics *, ::draw2d::brush *, double, double) > & functionGlyph)
      {

         return cover(coverage, pgraphics, cxGlyph, cyGlyph, uAlpha, functionGlyph);

      };

      ::nano2d::text_coverage coverage;

      const auto inside = [cx, cy](const ::rectangle_type < int > & rectangle) { return rectangle.left >= 0 && rectangle.top >= 0 && rectangle.right <= cx && rectangle.bottom <= cy; };

      if (pglyphtext && m_glyphstamps.stamp(coverage, *pglyphtext, rasterise) && inside(coverage.m_rectangle))
      {

         m_iStamped++;

      }
      else
      {

         const bool bCovered = cover(coverage, pgraphics, cx, cy, uAlpha, [&functionDraw, dLeft, dTop](::draw2d::graphics * pgraphicsScratch, ::draw2d::brush * pbrush, double dx, double dy)
         {

            functionDraw(pgraphicsScratch, pbrush, dx - dLeft, dy - dTop);

         });

         if (!bCovered || coverage.m_uchaCoverage.empty())
         {

            return;

         }

         if (pglyphtext)
         {

            m_glyphstamps.learn(coverage, *pglyphtext, rasterise);

         }

      }

      mask.m_rectangle = coverage.m_rectangle;

      mask.m_uchaCoverage = std::move(coverage.m_uchaCoverage);

      mask.m_bUsable = true;

      m_iCoverage += (long long) mask.m_uchaCoverage.size();

   }


   bool text_masks::cover(::nano2d::text_coverage & coverage, ::draw2d::graphics * pgraphics, int cx, int cy, unsigned int uAlpha, const std::function < void(::draw2d::graphics *, ::draw2d::brush *, double, double) > & functionDraw)
   {

      coverage.m_uchaCoverage.clear();

      coverage.m_rectangle = {};

      const int cxScratch = cx + 2 * s_iMargin;

      const int cyScratch = cy + 2 * s_iMargin;

      if (!prepare_scratch(pgraphics, cxScratch, cyScratch) || !m_pbrushWhite->create_solid(::color::color(255, 255, 255, (unsigned char) uAlpha)))
      {

         return false;

      }

      auto pgraphicsScratch = m_pimageScratch->get_graphics();

      take_text_settings(pgraphicsScratch, pgraphics);

      functionDraw(pgraphicsScratch, m_pbrushWhite, s_iMargin, s_iMargin);

      pgraphicsScratch->sync();

      pgraphicsScratch->set(::geometry2d::matrix());

      m_pimageScratch->map();

      // Grey coverage only (premultiplied white), and none in the margin; the area is left clear.
      bool bGrey = true;

      bool bInside = true;

      ::rectangle_type < int > rectangle{ cxScratch, cyScratch, 0, 0 };

      for (int y = 0; y < cyScratch; y++)
      {

         unsigned int * p = m_pimageScratch->pixel_address(0, y);

         for (int x = 0; x < cxScratch; x++)
         {

            const unsigned int u = p[x];

            if (u == 0)
            {

               continue;

            }

            const unsigned int a = u >> 24;

            bGrey = bGrey && u == (a << 24 | a << 16 | a << 8 | a);

            bInside = bInside && x >= s_iMargin && y >= s_iMargin && x < cxScratch - s_iMargin && y < cyScratch - s_iMargin;

            rectangle.left = std::min(rectangle.left, x);

            rectangle.top = std::min(rectangle.top, y);

            rectangle.right = std::max(rectangle.right, x + 1);

            rectangle.bottom = std::max(rectangle.bottom, y + 1);

         }

      }

      const bool bDrawn = rectangle.left < rectangle.right;

      if (bDrawn && bGrey && bInside)
      {

         const int w = rectangle.right - rectangle.left;

         coverage.m_uchaCoverage.resize((size_t) w * (size_t) (rectangle.bottom - rectangle.top));

         for (int y = rectangle.top; y < rectangle.bottom; y++)
         {

            const unsigned int * p = m_pimageScratch->pixel_address(0, y);

            for (int x = rectangle.left; x < rectangle.right; x++)
            {

               coverage.m_uchaCoverage[(size_t) (y - rectangle.top) * w + (x - rectangle.left)] = (unsigned char) (p[x] >> 24);

            }

         }

         coverage.m_rectangle = { rectangle.left - s_iMargin, rectangle.top - s_iMargin, rectangle.right - s_iMargin, rectangle.bottom - s_iMargin };

      }

      for (int y = 0; bDrawn && y < cyScratch; y++)
      {

         std::fill_n(m_pimageScratch->pixel_address(0, y), cxScratch, 0u);

      }

      return bGrey && bInside;

   }


   void text_masks::next_pass()
   {

      m_iPass++;

      if (m_map.size() > s_iEntryLimit || coverage_size() > s_iCoverageLimit)
      {

         m_map.clear();

         m_glyphstamps.clear();

         m_iCoverage = 0;

         return;

      }

      std::erase_if(m_map, [this](auto & pair)
      {

         if (pair.second.m_iPass + s_iPassesKept >= m_iPass)
         {

            return false;

         }

         m_iCoverage -= (long long) pair.second.m_uchaCoverage.size();

         return true;

      });

   }


   bool text_masks::stamps_glyphs() const
   {

      return m_efirstdraw == e_first_draw_kept;

   }


   long long text_masks::stamped_count() const
   {

      return m_iStamped;

   }


   long long text_masks::drawn_count() const
   {

      return m_iDrawn;

   }


   ::size_t text_masks::kept_count() const
   {

      return m_map.size();

   }


   long long text_masks::coverage_size() const
   {

      return m_iCoverage + m_glyphstamps.coverage_size();

   }


} // namespace nano2d
