#include "veru/nano2d/font_runs.h"

#include "veru/draw2d/graphics.h"
#include "veru/nano/graphics/enum_align.h"
#include "veru/nano/graphics/enum_draw_text.h"
#include "veru/nano2d/utf8_walk.h"
#include "veru/write_text/font.h"
#include "veru/write_text/internal_font.h"

#include <algorithm>


namespace nano2d
{


   namespace
   {


      // A face whose file lists no characters (a face of the system, or a file not found)
      // counts as having them all when it is the font's own, and none when it is the fallback.
      bool face_has(::write_text::font * pfont, unsigned int uCode, bool bUnlisted)
      {

         auto pinternalfont = pfont->m_pinternalfont.get();

         if (!pinternalfont || pinternalfont->m_charactermap.is_empty())
         {

            return bUnlisted;

         }

         return pinternalfont->m_charactermap.has(uCode);

      }


      // Stored horizontal codes: 32 centre, 8 right, else left.
      constexpr int STORED_CENTRE = 32;
      constexpr int STORED_RIGHT = 8;
      constexpr int STORED_LEFT = 1;
      constexpr int STORED_VERTICAL = 2 | 4 | 16;


   } // namespace


   bool font_runs::split(::write_text::font * pfont, const ::string & str)
   {

      m_runa.clear();

      m_pfont = pfont;

      if (!pfont || !pfont->m_pfontFallback)
      {

         return false;

      }

      auto pfontFallback = pfont->m_pfontFallback.get();

      const char * psz = str.begin();

      const long long iLength = str.length();

      // Most texts need no fallback: they are only scanned.
      bool bFallback = false;

      for (int iPass = 0; iPass < 2; iPass++)
      {

         for (long long i = 0; i < iLength;)
         {

            const int n = (int) std::min < long long >(::nano2d::utf8_character_length((unsigned char) psz[i]), iLength - i);

            const unsigned int uCode = ::nano2d::utf8_code_point(psz + i, n);

            // Control characters and what neither face has stay with the font itself.
            const bool bOwn = uCode < 0x20 || face_has(pfont, uCode, true) || !face_has(pfontFallback, uCode, false);

            auto pfontRun = bOwn ? pfont : pfontFallback;

            if (iPass == 0)
            {

               if (!bOwn)
               {

                  bFallback = true;

                  break;

               }

            }
            else if (!m_runa.empty() && m_runa.back().m_pfont == pfontRun)
            {

               m_runa.back().m_iLength += n;

            }
            else
            {

               m_runa.push_back({ i, n, pfontRun });

            }

            i += n;

         }

         if (!bFallback)
         {

            return false;

         }

      }

      return true;

   }


   ::string font_runs::text_of(const ::string & str, const run & run) const
   {

      return ::string(str.begin() + run.m_iStart, run.m_iLength);

   }


   double font_runs::run_width(::draw2d::graphics * pgraphics, const ::string & str, const run & run) const
   {

      pgraphics->set(run.m_pfont);

      return pgraphics->get_text_extent(text_of(str, run)).cx;

   }


   ::size_type < double > font_runs::extent(::draw2d::graphics * pgraphics, const ::string & str) const
   {

      ::size_type < double > size{};

      for (auto & run : m_runa)
      {

         pgraphics->set(run.m_pfont);

         auto sizeRun = pgraphics->get_text_extent(text_of(str, run));

         size.cx += sizeRun.cx;

         size.cy = std::max(size.cy, sizeRun.cy);

      }

      pgraphics->set(m_pfont);

      return size;

   }


   void font_runs::draw(::draw2d::graphics * pgraphics, const ::string & str, const ::rectangle_type < double > & rectangle, int iAlign) const
   {

      const double dWidth = extent(pgraphics, str).cx;

      double x = rectangle.left;

      if (iAlign & STORED_CENTRE)
      {

         x += (rectangle.right - rectangle.left - dWidth) * 0.5;

      }
      else if (iAlign & STORED_RIGHT)
      {

         x = rectangle.right - dWidth;

      }

      const int iRunAlign = STORED_LEFT | (iAlign & STORED_VERTICAL);

      for (auto & run : m_runa)
      {

         const double dRun = run_width(pgraphics, str, run);

         ::rectangle_type < double > rectangleRun{ x, rectangle.top, x + dRun * 1.01, rectangle.bottom };

         pgraphics->draw_text(text_of(str, run), rectangleRun, (::enum_align) iRunAlign, ::e_draw_text_none);

         x += dRun;

      }

      pgraphics->set(m_pfont);

   }


   void font_runs::character_offsets(::draw2d::graphics * pgraphics, ::numeric_array < double > & daLeft, ::numeric_array < double > & daRight, const ::string & str) const
   {

      daLeft.clear();

      daRight.clear();

      double x = 0.0;

      for (auto & run : m_runa)
      {

         ::numeric_array < double > daRunLeft;

         ::numeric_array < double > daRunRight;

         const auto strRun = text_of(str, run);

         pgraphics->set(run.m_pfont);

         pgraphics->get_character_extents(daRunLeft, daRunRight, strRun, 0, -1);

         for (long long i = 0; i < run.m_iLength; i++)
         {

            daLeft.add(x + (i < daRunLeft.get_count() ? daRunLeft[i] : 0.0));

            daRight.add(x + (i < daRunRight.get_count() ? daRunRight[i] : 0.0));

         }

         x += pgraphics->get_text_extent(strRun).cx;

      }

      pgraphics->set(m_pfont);

   }


} // namespace nano2d
