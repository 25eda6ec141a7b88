#include "veru/write_text/drawer.h"
#include "veru/collection/pointer_array.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/throw_exception.h"
#include "veru/scan/unicode_class.h"
#include "veru/string_array/string_array.h"
#include "veru/text/utf8_next_character.h"
#include "veru/text/utf8_to_unicode_char.h"
#include "veru/write_text/font.h"
#include "veru/write_text/text.h"
#include "veru/write_text/text_out_array.h"


namespace write_text
{


   namespace
   {


      // The pieces of one line: the first replaces the line, later ones follow it.
      class line_pieces
      {
      public:


         ::string_array & m_stra;
         ::collection::index m_iLine;
         ::collection::count m_cEmitted = 0;


         line_pieces(::string_array & stra, ::collection::index iLine) : m_stra(stra), m_iLine(iLine) {}


         void emit(const char * p, long long iCount)
         {

            ::string strPiece(p, iCount);

            if (m_cEmitted == 0)
            {

               m_stra[m_iLine] = strPiece;

            }
            else
            {

               m_stra.insert_at(m_iLine + m_cEmitted, strPiece);

            }

            m_cEmitted++;

         }


         ::collection::count inserted() const { return m_cEmitted > 0 ? m_cEmitted - 1 : 0; }


      };


      ::string line_at(const ::string_array & stra, ::collection::index i)
      {

         if (i < 0 || i >= stra.get_count())
         {

            ::throw_exception(::error_index_out_of_bounds);

         }

         return stra[i];

      }


      long long next_character_offset(const char * psz, long long iOffset)
      {

         return ::utf8_next_character(psz + iOffset) - psz;

      }


      unsigned int code_point_at(const char * psz)
      {

         int iCount = 0;

         return ::utf8_to_unicode_char(psz, &iCount);

      }


   } // namespace


   bool is_wrap_whitespace(unsigned int uCodePoint)
   {

      switch (uCodePoint)
      {
      case 0x09: case 0x0A: case 0x0C: case 0x0D:
         return true;
      default:
         return uCodePoint < 0x10000 && ::unicode_is_separator(uCodePoint);
      }

   }


   drawer::drawer() = default;


   drawer::~drawer() = default;


   ::write_text::font * drawer::get_font() const
   {

      return m_pfont.get();

   }


   void drawer::set_font(::write_text::font * pfont)
   {

      if (::is_null(pfont))
      {

         ::throw_plain_exception();

      }

      m_pfont = pfont;

   }


   void drawer::draw_text_out_array(const ::write_text::text_out_array & textouta)
   {

      for (auto & ptextout : textouta)
      {

         draw_text_out(*ptextout);

      }

   }


   void drawer::draw_text_out(const ::write_text::text_out & textout)
   {

      if (textout.m_pfont && textout.m_pfont.get() != m_pfont.get())
      {

         set_font(textout.m_pfont);

      }

      text_out(textout.x, textout.y, textout.m_strText);

   }


   ::size_type < double > drawer::get_text_extent(const ::string & strText)
   {

      return {};

   }


   void drawer::get_text_metrics_into(::write_text::text_metric & textmetric)
   {

      throw ::interface_only();

   }


   ::write_text::text_metric & drawer::get_text_metrics(::write_text::text_metric & textmetric)
   {

      get_text_metrics_into(textmetric);

      return textmetric;

   }


   void drawer::text_out(double x, double y, const ::string & strText)
   {

      throw ::interface_only();

   }


   void drawer::layout_text(::write_text::text_out_array & textouta, const ::string & strText, const ::rectangle_type < int > & rectangle, ::write_text::font * pfont, ::enum_align ealign, unsigned int uWrap)
   {

      ::string_array stra;

      stra.add_lines(strText, true, false);

      set_font(pfont);

      ::write_text::text_metric textmetric;

      get_text_metrics(textmetric);

      double dAdvance = textmetric.line_advance();

      // In doubles: the span of a rectangle over the whole int range does not fit an int.
      double dWidth = (double) rectangle.right - (double) rectangle.left + 1.0;

      double dHeight = (double) rectangle.bottom - (double) rectangle.top + 1.0;

      wrap_lines(stra, dWidth, uWrap);

      double y = 0.0;

      for (auto & strLine : stra)
      {

         if (strLine.length() > 0)
         {

            auto ptextout = ::pointer < ::write_text::text_out >::adopt(new ::write_text::text_out());

            ptextout->m_strText = strLine;

            auto size = get_text_extent(strLine);

            ptextout->cx = size.cx;

            ptextout->cy = size.cy;

            ptextout->x = 0.0;

            ptextout->y = y;

            ptextout->m_pfont = pfont;

            textouta.add(ptextout.get());

         }

         y += dAdvance;

      }

      if (ealign & (::e_align_right | ::e_align_horizontal_center))
      {

         double dFactor = (ealign & ::e_align_horizontal_center) ? 0.5 : 1.0;

         for (auto & ptextout : textouta)
         {

            ptextout->x = (dWidth - ptextout->cx) * dFactor;

         }

      }

      if (ealign & (::e_align_bottom | ::e_align_vertical_center))
      {

         double dFree = dHeight - y;

         if (ealign & ::e_align_vertical_center)
         {

            dFree *= 0.5;

         }

         for (auto & ptextout : textouta)
         {

            ptextout->y += dFree;

         }

      }

   }


   void drawer::wrap_lines(::string_array & stra, double dMaximumWidth, unsigned int uWrap)
   {

      if (uWrap == e_wrap_none)
      {

         return;

      }

      for (::collection::index i = 0; i < stra.get_count(); )
      {

         i += wrap_line(stra, i, dMaximumWidth, uWrap) + 1;

      }

   }


   ::collection::count drawer::wrap_line(::string_array & stra, ::collection::index i, double dMaximumWidth, unsigned int uWrap)
   {

      switch (uWrap)
      {
      case e_wrap_default:
         return wrap_line_default(stra, i, dMaximumWidth);
      case e_wrap_words:
         return wrap_line_at_words(stra, i, dMaximumWidth);
      case e_wrap_characters:
         return wrap_line_at_characters(stra, i, dMaximumWidth);
      default:
         return 0;
      }

   }


   ::collection::count drawer::wrap_line_default(::string_array & stra, ::collection::index i, double dMaximumWidth)
   {

      return wrap_line_at_characters(stra, i, dMaximumWidth);

   }


   ::collection::count drawer::wrap_line_at_characters(::string_array & stra, ::collection::index i, double dMaximumWidth)
   {

      const ::string strLine(line_at(stra, i));

      const char * psz = strLine.c_str();

      long long iLength = strLine.length();

      line_pieces pieces(stra, i);

      long long iStart = 0;

      for (long long iPosition = 0; iPosition < iLength; )
      {

         long long iNext = next_character_offset(psz, iPosition);

         if (get_text_extent(::string(psz + iStart, iNext - iStart)).cx <= dMaximumWidth)
         {

            iPosition = iNext;

            continue;

         }

         if (iStart < iPosition)
         {

            // The character that did not fit begins the next piece.
            pieces.emit(psz + iStart, iPosition - iStart);

            iStart = iPosition;

            continue;

         }

         pieces.emit(psz + iPosition, iNext - iPosition);

         iStart = iNext;

         iPosition = iNext;

      }

      if (iStart < iLength && pieces.m_cEmitted > 0)
      {

         pieces.emit(psz + iStart, iLength - iStart);

      }

      return pieces.inserted();

   }


   ::collection::count drawer::wrap_line_at_words(::string_array & stra, ::collection::index i, double dMaximumWidth)
   {

      const ::string strLine(line_at(stra, i));

      const char * psz = strLine.c_str();

      long long iLength = strLine.length();

      line_pieces pieces(stra, i);

      long long iLineStart = 0;

      long long iWordEnd = 0;

      long long iWordStart = 0;

      bool bPreviousWhite = true;

      for (long long iPosition = 0; iPosition < iLength; )
      {

         long long iNext = next_character_offset(psz, iPosition);

         bool bWhite = is_wrap_whitespace(code_point_at(psz + iPosition));

         if (bWhite && !bPreviousWhite)
         {

            iWordEnd = iPosition;

         }
         else if (!bWhite && bPreviousWhite)
         {

            iWordStart = iPosition;

         }

         bPreviousWhite = bWhite;

         if (get_text_extent(::string(psz + iLineStart, iNext - iLineStart)).cx <= dMaximumWidth)
         {

            iPosition = iNext;

            continue;

         }

         long long iRestart;

         if (iLineStart < iWordEnd)
         {

            pieces.emit(psz + iLineStart, iWordEnd - iLineStart);

            // The word start can still be that of the word just emitted (the overflow came at
            // the space after it): the next piece then starts after the spaces.
            iRestart = iWordStart > iWordEnd ? iWordStart : iWordEnd;

            while (iRestart < iLength && is_wrap_whitespace(code_point_at(psz + iRestart)))
            {

               iRestart = next_character_offset(psz, iRestart);

            }

         }
         else if (iLineStart < iPosition)
         {

            pieces.emit(psz + iLineStart, iPosition - iLineStart);

            iRestart = iPosition;

         }
         else
         {

            pieces.emit(psz + iPosition, iNext - iPosition);

            iRestart = iNext;

         }

         iLineStart = iRestart;

         iWordEnd = iRestart;

         iWordStart = iRestart;

         bPreviousWhite = true;

         iPosition = iRestart;

      }

      if (iLineStart < iLength && pieces.m_cEmitted > 0)
      {

         pieces.emit(psz + iLineStart, iLength - iLineStart);

      }

      return pieces.inserted();

   }


} // namespace write_text
