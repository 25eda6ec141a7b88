#include "veru/nano2d/draw2d_context.h"

#include "veru/draw2d/brush.h"
#include "veru/draw2d/graphics.h"
#include "veru/geometry/matrix.h"
#include "veru/geometry/size_type.h"
#include "veru/nano/graphics/enum_align.h"
#include "veru/write_text/drawer.h"
#include "veru/nano2d/font_runs.h"
#include "veru/nano2d/glyph_stamps.h"
#include "veru/nano2d/shape_cache.h"
#include "veru/nano2d/text_masks.h"
#include "veru/nano2d/paint.h"
#include "veru/nano2d/utf8_walk.h"
#include "veru/write_text/font.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>


namespace nano2d
{


   ::point_type < float > draw2d_context::alignment_offset(float w, float h) const
   {

      const int iStored = m_pstate->text_align;

      float dx = 0.f;

      if (iStored & 8)
      {

         dx = -w;

      }
      else if (iStored & 32)
      {

         dx = -w * 0.5f;

      }

      float dy = 0.f;

      if (iStored & 4)
      {

         dy = -h;

      }
      else if (iStored & 16)
      {

         dy = -h * 0.5f;

      }

      return { dx, dy };

   }


   ::rectangle_type < float > draw2d_context::text(float x, float y, const ::string & str)
   {

      select_font();

      m_pgraphics->set(draw2d_current_state()->brush.get());

      auto size = graphics_text_extent(str);

      const float w = (float) (size.cx * 1.01);

      const float h = (float) (size.cy * 1.01);

      auto offset = alignment_offset(w, h);

      const float fLeft = x + offset.x;

      const float fTop = y + offset.y;

      ::rectangle_type < float > rectangle{ fLeft, fTop, fLeft + w, fTop + h };

      if (!draw_masked_text(str, { fLeft, fTop, fLeft + w, fTop + h }) && !draw_recorded_text(str, { fLeft, fTop, fLeft + w, fTop + h }))
      {

         graphics_draw_text(str, { fLeft, fTop, fLeft + w, fTop + h }, m_pstate->text_align);

      }

      return rectangle;

   }


   bool draw2d_context::draw_recorded_text(const ::string & str, const ::rectangle_type < double > & rectangle)
   {

      auto pbrush = draw2d_current_state()->brush.get();

      auto pfont = m_pfontSelected.get();

      std::string strKey;

      ::geometry2d::matrix matrix;

      if (str.is_empty() || !pfont || !pbrush || pbrush->m_ebrush != ::draw2d::e_brush_solid || !begin_cache_key(strKey, matrix))
      {

         return false;

      }

      const int iAlign = m_pstate->text_align;

      for (double d : { (double) iAlign, rectangle.left, rectangle.top, rectangle.right, rectangle.bottom, (double) pbrush->m_color.m_uchAlpha, (double) pbrush->m_color.m_uchRed, (double) pbrush->m_color.m_uchGreen, (double) pbrush->m_color.m_uchBlue })
      {

         strKey.append((const char *) &d, sizeof(d));

      }

      append_font_key(strKey);

      const long long iLength = str.length();

      strKey.append((const char *) &iLength, sizeof(iLength));

      strKey.append(str.begin(), (::size_t) str.length());

      // Glyphs reach past the measured box by their bearings and overhangs.
      const double dPad = (0.25 * rectangle.height() + 3.0) * device_scale(matrix);

      m_pshapecache->draw_recorded(m_pgraphics.get(), strKey, device_bounds(matrix, rectangle, dPad), [this, &str, &rectangle, iAlign]()
      {

         graphics_draw_text(str, rectangle, iAlign);

      });

      return true;

   }


   void draw2d_context::append_font_key(std::string & strKey) const
   {

      auto pfont = m_pfontSelected.get();

      for (double d : { pfont->m_dFontSize, (double) pfont->m_eunitFontSize, (double) pfont->m_iFontWeight, (double) pfont->m_bItalic, (double) pfont->m_bUnderline, (double) pfont->m_bStrikeout, pfont->m_dFontWidth, (double) (std::uintptr_t) pfont->m_pinternalfont.get() })
      {

         strKey.append((const char *) &d, sizeof(d));

      }

      const auto strFamily = pfont->family_name();

      // Lengths first: the family and the text cannot run into each other.
      const long long iLength = strFamily.length();

      strKey.append((const char *) &iLength, sizeof(iLength));

      strKey.append(strFamily.begin(), (::size_t) strFamily.length());

   }


   bool draw2d_context::draw_masked_text(const ::string & str, const ::rectangle_type < double > & rectangle)
   {

      auto pbrush = draw2d_current_state()->brush.get();

      auto pfont = m_pfontSelected.get();

      ::geometry2d::matrix matrix;

      // Moved by whole pixels only, so that the scratch can be moved alike.
      if (!m_ptextmasks || str.is_empty() || !pfont || !pbrush || pbrush->m_ebrush != ::draw2d::e_brush_solid || pbrush->m_color.m_uchAlpha == 0
         || ::is_null(m_pgraphics->m_pimage) || m_pgraphics->m_ealphamode != ::draw2d::e_alpha_mode_blend || !m_pgraphics->get_os_matrix(matrix)
         || matrix.m11 != 1.0 || matrix.m12 != 0.0 || matrix.m21 != 0.0 || matrix.m22 != 1.0 || matrix.m31 != std::floor(matrix.m31) || matrix.m32 != std::floor(matrix.m32))
      {

         return false;

      }

      const double dPad = 0.25 * rectangle.height() + 3.0;

      const auto bounds = device_bounds(matrix, rectangle, dPad);

      const int iAlign = m_pstate->text_align;

      std::string strKey;

      // The place within the pixel, not the pixel: moved by whole pixels a text covers alike.
      const double dLeft = rectangle.left + matrix.m31 - std::floor(bounds.left);

      const double dTop = rectangle.top + matrix.m32 - std::floor(bounds.top);

      for (double d : { (double) iAlign, dLeft, dTop, rectangle.width(), rectangle.height(), bounds.width(), bounds.height(), (double) m_pgraphics->m_etextrenderinghint, (double) m_pgraphics->m_esmoothmode })
      {

         strKey.append((const char *) &d, sizeof(d));

      }

      append_font_key(strKey);

      std::optional < ::nano2d::glyph_text > glyphtext;

      if (m_ptextmasks->stamps_glyphs())
      {

         glyphtext.emplace(glyph_text_of(str, strKey, rectangle.height()));

      }

      strKey.append(str.begin(), (::size_t) str.length());

      return m_ptextmasks->draw(m_pgraphics.get(), strKey, bounds, ::nano2d::argb_of(pbrush->m_color), [&str, &rectangle, iAlign, pfont, &matrix](::draw2d::graphics * pgraphicsMask, ::draw2d::brush * pbrushWhite, double dx, double dy)
      {

         pgraphicsMask->set(::geometry2d::matrix::translation(matrix.m31 + dx, matrix.m32 + dy));

         pgraphicsMask->set(pfont);

         pgraphicsMask->set(pbrushWhite);

         draw_text_on(pgraphicsMask, str, rectangle, iAlign);

      }, glyphtext ? &*glyphtext : nullptr);

   }


   ::nano2d::glyph_text draw2d_context::glyph_text_of(const ::string & str, const std::string & strLayoutKey, double dLineHeight)
   {

      ::nano2d::glyph_text glyphtext;

      glyphtext.m_strLayoutKey = strLayoutKey;

      // Glyphs are placed at whole pixels from advances finer than the measured ones, so a
      // text's place hangs on its characters too; figures share one advance in the faces.
      for (const char ch : std::string_view(str.begin(), (size_t) str.length()))
      {

         glyphtext.m_strLayoutKey += ch >= '0' && ch <= '9' ? '0' : ch;

      }

      append_font_key(glyphtext.m_strGlyphKey);

      for (double d : { (double) m_pgraphics->m_etextrenderinghint, (double) m_pgraphics->m_esmoothmode })
      {

         glyphtext.m_strGlyphKey.append((const char *) &d, sizeof(d));

      }

      const char * psz = str.begin();

      const long long iLength = str.length();

      for (long long i = 0; i < iLength;)
      {

         const long long n = std::min < long long >(::nano2d::utf8_character_length((unsigned char) psz[i]), iLength - i);

         glyphtext.m_straPiece.emplace_back(psz + i, (size_t) n);

         i += n;

      }

      glyphtext.m_dLineHeight = dLineHeight;

      auto pfont = m_pfontSelected;

      glyphtext.m_functionDrawPiece = [pfont, dLineHeight](::draw2d::graphics * pgraphicsMask, ::draw2d::brush * pbrushWhite, double dx, double dy, const std::string & strPiece)
      {

         pgraphicsMask->set(::geometry2d::matrix::translation(dx, dy));

         pgraphicsMask->set(pfont.get());

         pgraphicsMask->set(pbrushWhite);

         draw_text_on(pgraphicsMask, ::string(strPiece.c_str()), { 0.0, 0.0, dLineHeight * 4.0, dLineHeight }, (int) (::e_align_left | ::e_align_top));

      };

      glyphtext.m_functionAdvance = [this](const std::string & strPiece)
      {

         return graphics_text_extent(::string(strPiece.c_str())).cx;

      };

      return glyphtext;

   }


   float draw2d_context::text_bounds(float x, float y, const ::string & str, float * pfBounds)
   {

      select_font();

      auto size = graphics_text_extent(str);

      const float w = (float) size.cx;

      const float h = (float) size.cy;

      auto offset = alignment_offset(w, h);

      const float fLeft = x + offset.x;

      const float fTop = y + offset.y;

      if (pfBounds)
      {

         pfBounds[0] = fLeft;
         pfBounds[1] = fTop;
         pfBounds[2] = fLeft + w;
         pfBounds[3] = fTop + h;

      }

      return fLeft + w;

   }


   void draw2d_context::text_character_offsets(::numeric_array < double > & daLeft, ::numeric_array < double > & daRight, const ::string & str, int iStart, int iEnd)
   {

      select_font();

      graphics_character_offsets(daLeft, daRight, str, iStart, iEnd);

   }


   int draw2d_context::text_glyph_positions(float x, float y, const ::string & str, ::nano2d::glyph_position * ppositions, int iCapacity)
   {

      select_font();

      auto size = graphics_text_extent(str);

      const float d = alignment_offset((float) size.cx, (float) size.cy).x;

      ::numeric_array < double > daLeft;

      ::numeric_array < double > daRight;

      text_character_offsets(daLeft, daRight, str, 0, -1);

      const char * psz = str.begin();

      const long long iLength = str.length();

      int iCount = 0;

      for (long long i = 0; i < iLength && iCount < iCapacity;)
      {

         const int n = ::nano2d::utf8_character_length((unsigned char) psz[i]);

         if (i + n > iLength)
         {

            break;

         }

         const float fLeft = i < daLeft.get_count() ? (float) daLeft[i] : 0.f;

         const float fRight = i < daRight.get_count() ? (float) daRight[i] : fLeft;

         auto & position = ppositions[iCount++];

         position.str = psz + i;

         position.x = x + d + fLeft;

         position.min_x = position.x;

         position.max_x = x + d + fRight;

         i += n;

      }

      return iCount;

   }


   void draw2d_context::text_metrics(float * pfAscender, float * pfDescender, float * pfLineHeight)
   {

      select_font();

      auto metrics = graphics_text_metrics();

      if (pfAscender)
      {

         *pfAscender = (float) metrics.m_dAscent;

      }

      if (pfDescender)
      {

         *pfDescender = (float) metrics.m_dDescent;

      }

      if (pfLineHeight)
      {

         *pfLineHeight = (float) (metrics.m_dInternalLeading + metrics.m_dAscent + metrics.m_dDescent + metrics.m_dExternalLeading);

      }

   }


   ::size_type < double > draw2d_context::graphics_text_extent(const ::string & str)
   {

      ::nano2d::font_runs runs;

      if (runs.split(m_pgraphics->m_pfont.get(), str))
      {

         return runs.extent(m_pgraphics.get(), str);

      }

      return m_pgraphics->get_text_extent(str);

   }


   void draw2d_context::graphics_draw_text(const ::string & str, const ::rectangle_type < double > & rectangle, int iAlign)
   {

      draw_text_on(m_pgraphics.get(), str, rectangle, iAlign);

   }


   void draw2d_context::draw_text_on(::draw2d::graphics * pgraphics, const ::string & str, const ::rectangle_type < double > & rectangle, int iAlign)
   {

      ::nano2d::font_runs runs;

      if (runs.split(pgraphics->m_pfont.get(), str))
      {

         runs.draw(pgraphics, str, rectangle, iAlign);

         return;

      }

      auto rectangleText = rectangle;

      pgraphics->draw_text(str, rectangleText, (::enum_align) iAlign, ::e_draw_text_none);

   }


   void draw2d_context::graphics_character_offsets(::numeric_array < double > & daLeft, ::numeric_array < double > & daRight, const ::string & str, int iStart, int iEnd)
   {

      // An end of -1 (or before the start) is the rest of the text.
      const long long iCount = iEnd < iStart ? -1 : (long long) iEnd - iStart;

      ::nano2d::font_runs runs;

      if (iStart == 0 && iCount < 0 && runs.split(m_pgraphics->m_pfont.get(), str))
      {

         runs.character_offsets(m_pgraphics.get(), daLeft, daRight, str);

         return;

      }

      m_pgraphics->get_character_extents(daLeft, daRight, str, iStart, iCount);

   }


   draw2d_context::font_metrics draw2d_context::graphics_text_metrics()
   {

      ::write_text::text_metric textmetric;

      m_pgraphics->get_text_metrics_into(textmetric);

      font_metrics metrics;

      metrics.m_dHeight = textmetric.m_dHeight;

      metrics.m_dAscent = textmetric.m_dAscent;

      metrics.m_dDescent = textmetric.m_dDescent;

      metrics.m_dInternalLeading = textmetric.m_dInternalLeading;

      metrics.m_dExternalLeading = textmetric.m_dExternalLeading;

      return metrics;

   }


} // namespace nano2d
