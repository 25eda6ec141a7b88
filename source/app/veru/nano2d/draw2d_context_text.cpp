#include "veru/nano2d/draw2d_context.h"

#include "veru/draw2d/graphics.h"
#include "veru/geometry/size_type.h"
#include "veru/nano/graphics/enum_align.h"
#include "veru/write_text/drawer.h"
#include "veru/nano2d/font_runs.h"
#include "veru/nano2d/utf8_walk.h"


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

      graphics_draw_text(str, { fLeft, fTop, fLeft + w, fTop + h }, m_pstate->text_align);

      return rectangle;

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

      ::nano2d::font_runs runs;

      if (runs.split(m_pgraphics->m_pfont.get(), str))
      {

         runs.draw(m_pgraphics.get(), str, rectangle, iAlign);

         return;

      }

      auto rectangleText = rectangle;

      m_pgraphics->draw_text(str, rectangleText, (::enum_align) iAlign, ::e_draw_text_none);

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
