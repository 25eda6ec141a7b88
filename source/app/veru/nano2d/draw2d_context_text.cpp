#include "veru/nano2d/draw2d_context.h"

#include "veru/draw2d/graphics.h"
#include "veru/geometry/size_type.h"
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


   ::size_type < double > draw2d_context::graphics_text_extent(const ::string &)
   {

      return {};

   }


   void draw2d_context::graphics_draw_text(const ::string &, const ::rectangle_type < double > &, int)
   {

   }


   void draw2d_context::graphics_character_offsets(::numeric_array < double > & daLeft, ::numeric_array < double > & daRight, const ::string & str, int, int)
   {

      daLeft.set_size(str.length());

      daRight.set_size(str.length());

      for (long long i = 0; i < str.length(); i++)
      {

         daLeft[i] = 0.0;

         daRight[i] = 0.0;

      }

   }


   draw2d_context::font_metrics draw2d_context::graphics_text_metrics()
   {

      return {};

   }


} // namespace nano2d
