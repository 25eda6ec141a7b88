#include "veru/nano2d/glyph_stamps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>


namespace nano2d
{


   namespace
   {


      // A glyph's pen and advance stay within what a scratch can hold.
      constexpr double s_dGlyphLimit = 4096.0;


      // Two glyphs' coverage of one pixel: each byte stands for a level of 64, and the levels add.
      unsigned char added_levels(unsigned char uchA, unsigned char uchB)
      {

         const int iLevels = ((int) uchA * 64 + 254) / 255 + ((int) uchB * 64 + 254) / 255;

         return (unsigned char) std::min(255, iLevels * 255 / 64);

      }


   } // namespace


   const glyph_stamps::glyph * glyph_stamps::find_glyph(const glyph_text & text, const std::string & strPiece, const rasterise & rasterise)
   {

      auto [iterator, bNew] = m_mapGlyph.try_emplace(text.m_strGlyphKey + strPiece);

      auto & glyph = iterator->second;

      if (bNew)
      {

         glyph.m_dAdvance = text.m_functionAdvance(strPiece);

         const int iPen = (int) std::ceil(text.m_dLineHeight) + 1;

         const bool bPlaced = glyph.m_dAdvance == std::floor(glyph.m_dAdvance) && glyph.m_dAdvance >= 0.0 && glyph.m_dAdvance + 2.0 * iPen <= s_dGlyphLimit && 3.0 * iPen <= s_dGlyphLimit;

         glyph.m_bUsable = bPlaced && rasterise(glyph.m_coverage, (int) glyph.m_dAdvance + 2 * iPen, 3 * iPen, [&](::draw2d::graphics * pgraphics, ::draw2d::brush * pbrush, double dx, double dy)
         {

            text.m_functionDrawPiece(pgraphics, pbrush, dx + iPen, dy + iPen, strPiece);

         });

         glyph.m_coverage.m_rectangle = glyph.m_coverage.m_rectangle.moved_by({ -iPen, -iPen });

         m_iCoverage += (long long) glyph.m_coverage.m_uchaCoverage.size();

      }

      return glyph.m_bUsable ? &glyph : nullptr;

   }


   bool glyph_stamps::compose(text_coverage & coverage, const glyph_text & text, const rasterise & rasterise)
   {

      std::vector < std::pair < const glyph *, int > > placeda;

      ::rectangle_type < int > rectangle{ INT_MAX, INT_MAX, INT_MIN, INT_MIN };

      long long iPen = 0;

      for (auto & strPiece : text.m_straPiece)
      {

         auto pglyph = find_glyph(text, strPiece, rasterise);

         if (!pglyph || iPen > (long long) s_dGlyphLimit)
         {

            return false;

         }

         const auto & rectangleGlyph = pglyph->m_coverage.m_rectangle;

         if (!pglyph->m_coverage.m_uchaCoverage.empty())
         {

            rectangle.left = std::min(rectangle.left, (int) iPen + rectangleGlyph.left);

            rectangle.top = std::min(rectangle.top, rectangleGlyph.top);

            rectangle.right = std::max(rectangle.right, (int) iPen + rectangleGlyph.right);

            rectangle.bottom = std::max(rectangle.bottom, rectangleGlyph.bottom);

         }

         placeda.push_back({ pglyph, (int) iPen });

         iPen += (long long) pglyph->m_dAdvance;

      }

      if (rectangle.left >= rectangle.right)
      {

         return false;

      }

      const int w = rectangle.right - rectangle.left;

      coverage.m_rectangle = rectangle;

      coverage.m_uchaCoverage.assign((size_t) w * (size_t) (rectangle.bottom - rectangle.top), 0);

      for (auto [pglyph, x] : placeda)
      {

         const auto & rectangleGlyph = pglyph->m_coverage.m_rectangle;

         const int cx = rectangleGlyph.right - rectangleGlyph.left;

         for (int y = rectangleGlyph.top; y < rectangleGlyph.bottom; y++)
         {

            const unsigned char * puchSource = pglyph->m_coverage.m_uchaCoverage.data() + (size_t) (y - rectangleGlyph.top) * cx;

            unsigned char * puchTarget = coverage.m_uchaCoverage.data() + (size_t) (y - rectangle.top) * w + (x + rectangleGlyph.left - rectangle.left);

            for (int i = 0; i < cx; i++)
            {

               if (puchSource[i] != 0)
               {

                  puchTarget[i] = puchTarget[i] == 0 ? puchSource[i] : added_levels(puchTarget[i], puchSource[i]);

               }

            }

         }

      }

      return true;

   }


   bool glyph_stamps::stamp(text_coverage & coverage, const glyph_text & text, const rasterise & rasterise)
   {

      auto iterator = m_mapLayout.find(text.m_strLayoutKey);

      if (iterator == m_mapLayout.end() || !iterator->second.m_bTrusted || !compose(coverage, text, rasterise))
      {

         return false;

      }

      coverage.m_rectangle = coverage.m_rectangle.moved_by({ iterator->second.m_dx, iterator->second.m_dy });

      return true;

   }


   void glyph_stamps::learn(const text_coverage & coverageWhole, const glyph_text & text, const rasterise & rasterise)
   {

      auto [iterator, bNew] = m_mapLayout.try_emplace(text.m_strLayoutKey);

      if (!bNew)
      {

         return;

      }

      text_coverage coverage;

      if (!compose(coverage, text, rasterise) || coverage.m_uchaCoverage != coverageWhole.m_uchaCoverage
         || coverage.m_rectangle.width() != coverageWhole.m_rectangle.width() || coverage.m_rectangle.height() != coverageWhole.m_rectangle.height())
      {

         return;

      }

      auto & layout = iterator->second;

      layout.m_bTrusted = true;

      layout.m_dx = coverageWhole.m_rectangle.left - coverage.m_rectangle.left;

      layout.m_dy = coverageWhole.m_rectangle.top - coverage.m_rectangle.top;

   }


   long long glyph_stamps::coverage_size() const
   {

      return m_iCoverage;

   }


   void glyph_stamps::clear()
   {

      m_mapGlyph.clear();

      m_mapLayout.clear();

      m_iCoverage = 0;

   }


} // namespace nano2d
