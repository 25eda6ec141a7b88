#include "veru/draw2d/graphics.h"
#include "veru/collection/numeric_array.h"
#include "veru/draw2d/align.h"
#include "veru/draw2d/draw2d.h"
#include "veru/payload/numeric_narrowing.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/image/image_drawing.h"
#include "veru/platform/system.h"
#include "veru/scan/unicode_class.h"
#include "veru/string_array/string_array.h"
#include "veru/text/utf8_sequence.h"
#include "veru/text/utf8_to_unicode_char.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/control/style.h"
#include "veru/file/path.h"
#include "veru/write_text/font.h"
#include "veru/write_text/font_enumeration.h"
#include "veru/write_text/fonts.h"
#include "veru/write_text/write_text.h"

#include <algorithm>
#include <cstring>


namespace draw2d
{


   namespace
   {


      constexpr int g_iDrawTextNoPrefix = 0x01;


      // Past the character at iOffset and never past the end: a NUL byte, or a sequence that the
      // end or a byte other than a continuation cuts short, is a character of the bytes it has,
      // so that every walk over the text moves on.
      long long next_offset(const ::string & str, long long iOffset)
      {

         const auto * p = (const unsigned char *) str.c_str();

         const long long iLength = str.length();

         long long iNext = iOffset + 1;

         for (int i = ::utf8_continuation_count(p[iOffset]); i > 0 && iNext < iLength && (p[iNext] & 0xC0) == 0x80; i--)
         {

            iNext++;

         }

         return iNext;

      }


      // The offset where the last character before the end starts.
      long long last_character_offset(const ::string & str)
      {

         long long iLast = 0;

         for (long long i = 0; i < str.length(); i = next_offset(str, i))
         {

            iLast = i;

         }

         return iLast;

      }


      bool is_space_separator_at(const ::string & str, long long iOffset)
      {

         int iCount = 0;

         auto uCodePoint = ::utf8_to_unicode_char(str.c_str() + iOffset, &iCount);

         return uCodePoint < 0x10000 && ::unicode_is_separator(uCodePoint);

      }


      ::string with_tabs_expanded(const ::string & str, bool bExpand)
      {

         ::string strResult(str);

         strResult.replace(bExpand ? "        " : " ", "\t");

         return strResult;

      }


      // Lines end at CR, LF or CR LF; empty lines stay and the piece after the last break is a line.
      ::string_array draw_text_lines(const ::string & str)
      {

         ::string_array stra;

         const char * p = str.c_str();

         const char * pEnd = p + str.length();

         const char * pLine = p;

         while (p < pEnd)
         {

            if (*p != '\r' && *p != '\n')
            {

               p++;

               continue;

            }

            stra.add(::string(pLine, p - pLine));

            p += (p[0] == '\r' && p + 1 < pEnd && p[1] == '\n') ? 2 : 1;

            pLine = p;

         }

         stra.add(::string(pLine, pEnd - pLine));

         return stra;

      }


      // "&&" becomes "&"; the first single "&" goes and the character after it is the prefix.
      long long remove_prefix_markers(::string & str)
      {

         ::string strResult;

         long long iPrefix = -1;

         const char * p = str.c_str();

         long long iLength = str.length();

         for (long long i = 0; i < iLength; i++)
         {

            if (p[i] == '&' && i + 1 < iLength && p[i + 1] == '&')
            {

               strResult.append("&");

               i++;

               continue;

            }

            if (p[i] == '&' && iPrefix < 0)
            {

               iPrefix = strResult.length();

               continue;

            }

            strResult.append(p + i, 1);

         }

         str = strResult;

         return iPrefix;

      }


   } // namespace


   ::size_type < double > graphics::get_text_extent(const ::string & strText, long long n)
   {

      if (n < 0 || n > strText.length())
      {

         return {};

      }

      return get_text_extent(::string(strText.c_str(), n));

   }


   ::size_type < double > graphics::get_text_extent_from(const ::string & strText, long long n)
   {

      if (n < 0 || n > strText.length())
      {

         return {};

      }

      return get_text_extent(::string(strText.c_str() + n, strText.length() - n));

   }


   void graphics::draw_text(const ::string & strText, ::rectangle_type < double > & rectangle, ::enum_align ealign, ::enum_draw_text edrawtext, bool bMeasure)
   {

      auto size = get_text_extent(strText);

      double h = 0.0;

      if (ealign & ::e_align_right)
      {

         h = rectangle.width() - size.cx;

      }
      else if (ealign & ::e_align_horizontal_center)
      {

         h = (rectangle.width() - size.cx) * 0.5;

      }

      double v = 0.0;

      if (ealign & ::e_align_bottom)
      {

         v = rectangle.height() - size.cy;

      }
      else if (ealign & ::e_align_vertical_center)
      {

         v = (rectangle.height() - size.cy) * 0.5;

      }

      auto str = with_tabs_expanded(strText, edrawtext & ::e_draw_text_expand_tabs);

      if (edrawtext & ::e_draw_text_single_line)
      {

         str.replace("", "\r");

         str.replace("", "\n");

         text_out(rectangle.left + h, rectangle.top + v, str);

         return;

      }

      double s = 0.0;

      for (auto & strLine : draw_text_lines(str))
      {

         auto sizeLine = get_text_extent(strLine);

         text_out(rectangle.left + h, rectangle.top + v + s, strLine);

         s += (double) (long long) sizeLine.cy;

      }

   }


   int graphics::draw_text_ex(const ::string & strText, const ::rectangle_type < double > & rectangle, ::enum_align ealign, ::enum_draw_text edrawtext, ::write_text::font * pfontPrefix)
   {

      if (strText.length() <= 0 || !m_pfont)
      {

         return 255;

      }

      auto pdraw2d = ::draw2d::draw2d::current();

      ::write_text::write_text_lock lock(pdraw2d ? pdraw2d->get_write_text() : nullptr);

      m_pfont->defer_update(this, 0);

      // Line by line in a loop: a long text broken into many lines must not nest one call a line.
      ::string str(strText);

      auto rectangleLine = rectangle;

      if (!draw_text_ex_line(str, rectangleLine, ealign, edrawtext, pfontPrefix))
      {

         return 0;

      }

      while (str.length() > 0)
      {

         if (!draw_text_ex_line(str, rectangleLine, ealign, edrawtext, nullptr))
         {

            break;

         }

      }

      return 1;

   }


   bool graphics::draw_text_ex_line(::string & str, ::rectangle_type < double > & rectangle, ::enum_align ealign, ::enum_draw_text edrawtext, ::write_text::font * pfontPrefix)
   {

      if (rectangle.width() <= 0.0 || rectangle.height() <= 0.0)
      {

         return false;

      }

      long long iPrefix = (edrawtext & g_iDrawTextNoPrefix) ? -1 : remove_prefix_markers(str);

      ::string strRest;

      bool bMore = false;

      ::size_type < double > size;

      if (edrawtext & ::e_draw_text_word_break)
      {

         ::rectangle_type < int > rectangleInteger{ narrow_number < int >(rectangle.left), narrow_number < int >(rectangle.top), narrow_number < int >(rectangle.right), narrow_number < int >(rectangle.bottom) };

         word_break_step(str, strRest, bMore, rectangleInteger);

         size = get_text_extent(str);

      }
      else if (edrawtext & ::e_draw_text_end_ellipsis)
      {

         size = get_text_extent(str);

         if (size.cx > rectangle.width())
         {

            str = end_ellipsis_text(str, rectangle.width());

            size = get_text_extent(str);

         }

      }
      else
      {

         size = get_text_extent(str);

         while (str.length() > 0 && (double) (long long) size.cx > rectangle.width())
         {

            str = ::string(str.c_str(), last_character_offset(str));

            size = get_text_extent(str);

         }

      }

      if (str.length() <= 0)
      {

         return false;

      }

      // The box starts at the rectangle's corner, so that no alignment still draws inside it.
      auto rectangleText = ::draw2d::align_rectangle({ rectangle.left, rectangle.top, rectangle.left + size.cx, rectangle.top + size.cy }, rectangle, ealign);

      double x = rectangleText.left;

      double y = rectangleText.top;

      if (iPrefix < 0 || iPrefix >= str.length())
      {

         text_out(x, y, str);

      }
      else
      {

         draw_prefixed_text(x, y, str, iPrefix, pfontPrefix);

      }

      // The rest goes below the line, in the same way.
      str = bMore ? strRest : ::string();

      rectangle.top += size.cy;

      return true;

   }


   void graphics::draw_prefixed_text(double x, double y, const ::string & str, long long iPrefix, ::write_text::font * pfontPrefix)
   {

      ::string strBefore(str.c_str(), iPrefix);

      text_out(x, y, strBefore);

      ::pointer < ::write_text::font > pfontPrevious = m_pfont;

      ::pointer < ::write_text::font > pfontBold = pfontPrefix;

      if (!pfontBold)
      {

         ::factory::__øconstruct(this, factory_map(), pfontBold);

         *pfontBold = *pfontPrevious;

         pfontBold->set_bold(true);

      }

      set_font(pfontBold);

      auto sizeBefore = get_text_extent(strBefore);

      // The whole character after the marker, not only its first byte.
      long long iAfter = next_offset(str, iPrefix);

      text_out(x + sizeBefore.cx, y, ::string(str.c_str() + iPrefix, iAfter - iPrefix));

      set_font(pfontPrevious);

      if (iAfter < str.length())
      {

         auto sizeThrough = get_text_extent(::string(str.c_str(), iAfter));

         text_out(x + sizeThrough.cx, y, ::string(str.c_str() + iAfter, str.length() - iAfter));

      }

   }


   ::string graphics::end_ellipsis_text(const ::string & str, double dWidth)
   {

      ::string strFit("...");

      for (long long i = next_offset(str, 0); i <= str.length(); i = next_offset(str, i))
      {

         ::string strCandidate(::string(str.c_str(), i) + "...");

         if (get_text_extent(strCandidate).cx > dWidth)
         {

            break;

         }

         strFit = strCandidate;

         if (i >= str.length())
         {

            break;

         }

      }

      return strFit;

   }


   void graphics::word_break_step(::string & strLine, ::string & strRest, bool & bMore, const ::rectangle_type < int > & rectangle)
   {

      ::string str(strLine);

      long long iLength = str.length();

      long long iSpaceStart = -1;

      long long iSpaceEnd = -1;

      // In 64 bits: the edges may lie anywhere in the int range.
      const long long iWidth = (long long) rectangle.right - rectangle.left;

      strRest.clear();

      bMore = true;

      for (long long i = 0; i < iLength; )
      {

         if (is_space_separator_at(str, i))
         {

            iSpaceStart = i;

            while (i < iLength && is_space_separator_at(str, i))
            {

               i = next_offset(str, i);

            }

            iSpaceEnd = i;

            continue;

         }

         long long iNext = next_offset(str, i);

         auto sizePrefix = get_text_extent(::string(str.c_str(), iNext));

         if (rectangle.bottom < rectangle.top + 2 * (long long) sizePrefix.cy)
         {

            strLine = last_line_with_ellipsis(str, iWidth);

            bMore = false;

            return;

         }

         if (sizePrefix.cx <= iWidth)
         {

            i = iNext;

            continue;

         }

         if (i == 0)
         {

            strLine = ::string(str.c_str(), iNext);

            strRest = ::string(str.c_str() + iNext, iLength - iNext);

         }
         else if (iSpaceStart >= 0)
         {

            strLine = ::string(str.c_str(), iSpaceStart);

            strRest = ::string(str.c_str() + iSpaceEnd, iLength - iSpaceEnd);

         }
         else
         {

            strLine = ::string(str.c_str(), i);

            strRest = ::string(str.c_str() + i, iLength - i);

         }

         return;

      }

      strLine = str;

   }


   ::string graphics::last_line_with_ellipsis(const ::string & str, long long iWidth)
   {

      if ((long long) get_text_extent(str).cx <= iWidth)
      {

         return str;

      }

      // Whole characters are dropped, so that the line stays valid UTF-8.
      ::string strCandidate;

      for (long long i = last_character_offset(str); ; i = last_character_offset(::string(str.c_str(), i)))
      {

         strCandidate = ::string(str.c_str(), i) + "...";

         if (i <= 0 || (long long) get_text_extent(strCandidate).cx < iWidth)
         {

            return strCandidate;

         }

      }

   }


   ::collection::count graphics::get_character_extents(::numeric_array < double, 0x2000 > & daStart, ::numeric_array < double, 0x2000 > & daEnd, const ::string & strText, long long iFirst, long long iCount)
   {

      daStart.clear();

      daEnd.clear();

      long long iLength = strText.length();

      if (iLength <= 0 || iCount == 0)
      {

         return 0;

      }

      if (iFirst < 0)
      {

         iFirst = 0;

      }

      if (iFirst > iLength)
      {

         return 0;

      }

      if (iCount < 0 || iFirst + iCount > iLength)
      {

         iCount = iLength - iFirst;

      }

      if (iCount <= 0)
      {

         return 0;

      }

      double dPrevious = 0.0;

      long long iCharacters = 0;

      for (long long i = 0; i < iLength && iCharacters < iFirst + iCount + 1; iCharacters++)
      {

         long long iNext = next_offset(strText, i);

         ::string strPrefix(strText.c_str(), iNext);

         if (strPrefix.length() > 120)
         {

            trace_debug_format("iLen > 120");

         }

         const char * pszLastBreak = nullptr;

         for (const char * p = strPrefix.c_str(); *p; p++)
         {

            if (*p == '\r' || *p == '\n')
            {

               pszLastBreak = p;

            }

         }

         double dWidth = get_text_extent(pszLastBreak ? ::string(pszLastBreak + 1) : strPrefix).cx;

         for (long long j = i; j < iNext; j++)
         {

            daStart.add(dPrevious);

            daEnd.add(dWidth);

         }

         dPrevious = dWidth;

         i = iNext;

      }

      return daStart.get_count();

   }


   void graphics::get_text_metrics_into(::write_text::text_metric & textmetric)
   {

      if (!m_pfont)
      {

         return;

      }

      m_pfont->defer_update(this, 0);

      textmetric.m_dHeight = m_pfont->m_daMetrics[0];

      textmetric.m_dAscent = m_pfont->m_daMetrics[1];

      textmetric.m_dDescent = m_pfont->m_daMetrics[2];

      textmetric.m_dInternalLeading = m_pfont->m_daMetrics[3];

      textmetric.m_dExternalLeading = m_pfont->m_daMetrics[4];

   }


   void graphics::text_out(double x, double y, const ::string & strText)
   {

      if (strText.is_empty())
      {

         return;

      }

      if (m_pimageAlphaBlend && text_out_alpha_blend(x, y, strText))
      {

         return;

      }

      ::write_text::drawer::text_out(x, y, strText);

   }


   bool graphics::text_out_alpha_blend(double x, double y, const ::string & strText)
   {

      auto pimageMask = m_pimageAlphaBlend;

      if (!pimageMask || pimageMask->m_size.cx <= 0 || pimageMask->m_size.cy <= 0 || strText.is_empty())
      {

         return false;

      }

      auto size = get_text_extent(strText);

      const int u = (int) x;

      const int v = (int) y;

      const ::rectangle_type < double > rectangleText{ (double) u, (double) v, (double) (u + (int) size.cx), (double) (v + (int) size.cy) };

      const double ax = (double) (int) m_pointAlphaBlend.x;

      const double ay = (double) (int) m_pointAlphaBlend.y;

      const ::rectangle_type < double > rectangleMask{ ax, ay, ax + pimageMask->m_size.cx, ay + pimageMask->m_size.cy };

      ::rectangle_type < double > rectangleOverlap;

      if (!intersect_rectangle(rectangleOverlap, rectangleText, rectangleMask))
      {

         return false;

      }

      auto psystem = ::platform::current_system();

      auto pimagecontext = psystem ? psystem->image_context() : nullptr;

      if (!pimagecontext)
      {

         return false;

      }

      auto pooledimage = pimagecontext->get_pooled_image({ (int) rectangleText.width(), (int) rectangleText.height() });

      auto pgraphicsText = pooledimage.get() ? pooledimage->get_graphics() : nullptr;

      if (!pgraphicsText)
      {

         return false;

      }

      pooledimage->fill_byte(0);

      pgraphicsText->set(m_pfont.get());

      pgraphicsText->set(m_pbrush.get());

      pgraphicsText->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      pgraphicsText->set_text_rendering_hint(::draw2d::e_text_rendering_hint_anti_alias);

      pgraphicsText->text_out(0.0, 0.0, strText);

      pgraphicsText->sync();

      const ::point_type < int > pointTarget{ ::std::max(0, (int) rectangleOverlap.left - u), ::std::max(0, (int) rectangleOverlap.top - v) };

      const ::point_type < int > pointSource{ ::std::max(0, u - (int) ax), ::std::max(0, v - (int) ay) };

      pooledimage->mask_by_alpha_of(pointTarget, pimageMask, pointSource, { (int) rectangleOverlap.width(), (int) rectangleOverlap.height() }, 255);

      set_alpha_mode(::draw2d::e_alpha_mode_blend);

      // Drawn raw: going through the mask again would apply its alpha twice.
      ::image::image_drawing imagedrawing;

      imagedrawing.m_rectangleTarget = rectangleText;

      imagedrawing.m_pimagesource = pooledimage.get();

      draw_image_raw(imagedrawing);

      return true;

   }


   void graphics::set_font_from_style(::user::interaction * pinteraction, ::enum_element eelement, int iState)
   {

      auto pstyle = m_pstyle ? m_pstyle.get() : pinteraction->get_style();

      auto pfont = pinteraction->get_style_font(pstyle, eelement, iState);

      set_font(pfont.get());

   }


   ::file::path graphics::get_font_file_path(const ::string & strFamily, int iWeight, bool bItalic)
   {

      auto pdraw2d = ::draw2d::draw2d::current();

      auto pwritetext = pdraw2d ? pdraw2d->get_write_text() : nullptr;

      auto pfonts = pwritetext ? pwritetext->get_fonts() : nullptr;

      if (!pfonts)
      {

         return {};

      }

      auto penumeration = pfonts->get_font_enumeration("system");

      if (!penumeration)
      {

         return {};

      }

      return ::file::path(penumeration->font_file_path(strFamily, iWeight, bItalic));

   }


} // namespace draw2d
