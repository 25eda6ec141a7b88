#include "veru/nano2d/context.h"

#include "veru/nano2d/state.h"
#include "veru/nano2d/text_box.h"
#include "veru/nano2d/utf8_walk.h"


namespace nano2d
{


   namespace
   {


      enum enum_character_kind
      {
         e_character_kind_space,
         e_character_kind_line_break,
         e_character_kind_ideograph,
         e_character_kind_other,
      };


      enum_character_kind character_kind(unsigned int c, unsigned int cPrevious)
      {

         switch (c)
         {
         case 9:
         case 11:
         case 12:
         case 32:
         case 160:
            return e_character_kind_space;
         case 10:
            return cPrevious == 13 ? e_character_kind_space : e_character_kind_line_break;
         case 13:
            return cPrevious == 10 ? e_character_kind_space : e_character_kind_line_break;
         case 0x85:
            return e_character_kind_line_break;
         default:
            break;
         }

         if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0xFF00 && c <= 0xFFEF)
            || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
         {

            return e_character_kind_ideograph;

         }

         return e_character_kind_other;

      }


      bool is_word_character(enum_character_kind ekind)
      {

         return ekind == e_character_kind_other || ekind == e_character_kind_ideograph;

      }


      // The walk of break_text over byte offsets of the text.
      class row_breaker
      {
      public:


         const char * m_psz;
         ::nano2d::text_box * m_ptextbox;
         long long m_iRowStart = -1;
         long long m_iRowEnd = 0;
         float m_fRowStartX = 0.f;
         float m_fRowWidth = 0.f;
         float m_fRowMinX = 0.f;
         float m_fRowMaxX = 0.f;
         long long m_iWordStart = 0;
         float m_fWordStartX = 0.f;
         long long m_iBreakEnd = 0;
         float m_fBreakWidth = 0.f;
         float m_fBreakMaxX = 0.f;


         row_breaker(const char * psz, ::nano2d::text_box * ptextbox) : m_psz(psz), m_ptextbox(ptextbox) {}


         void append_row(long long iStart, long long iEnd, float fWidth, float fMinX, float fMaxX)
         {

            auto prow = ::pointer < ::nano2d::text_row >::adopt(new ::nano2d::text_row());
            prow->text = ::string(m_psz + iStart, iEnd - iStart);
            prow->width = fWidth;
            prow->min_x = fMinX;
            prow->max_x = fMaxX;
            m_ptextbox->rows.add(prow.get());

         }


         void open_row(long long iStart, float fStartX, float fRight, long long iEnd)
         {

            m_iRowStart = iStart;
            m_iWordStart = iStart;
            m_fWordStartX = fStartX;
            m_fRowStartX = fStartX;
            m_fRowWidth = fRight - fStartX;
            m_fRowMaxX = m_fRowWidth;
            m_fRowMinX = 0.f;
            m_iRowEnd = iEnd;
            m_iBreakEnd = iStart;
            m_fBreakWidth = 0.f;
            m_fBreakMaxX = 0.f;

         }


         void line_break(long long iPosition)
         {

            if (m_iRowStart < 0)
            {

               append_row(iPosition, iPosition, 0.f, 0.f, 0.f);

            }
            else
            {

               append_row(m_iRowStart, m_iRowEnd, m_fRowWidth, m_fRowMinX, m_fRowMaxX);

            }

            m_iRowStart = -1;
            m_fRowWidth = m_fRowMinX = m_fRowMaxX = 0.f;

         }


         void character(long long i, long long iNext, enum_character_kind ekind, enum_character_kind ekindPrevious, float L, float R)
         {

            if (m_iRowStart < 0)
            {

               if (is_word_character(ekind))
               {

                  open_row(i, L, R, iNext);

               }

               return;

            }

            const float fNextWidth = R - m_fRowStartX;

            if (is_word_character(ekind))
            {

               m_fRowWidth = fNextWidth;
               m_fRowMaxX = fNextWidth;
               m_iRowEnd = iNext;

            }

            if ((is_word_character(ekindPrevious) && ekind == e_character_kind_space) || ekind == e_character_kind_ideograph)
            {

               m_iBreakEnd = i;
               m_fBreakWidth = m_fRowWidth;
               m_fBreakMaxX = m_fRowMaxX;

            }

            if ((ekindPrevious == e_character_kind_space && is_word_character(ekind)) || ekind == e_character_kind_ideograph)
            {

               m_iWordStart = i;
               m_fWordStartX = L;

            }

            if (!is_word_character(ekind) || fNextWidth <= m_ptextbox->break_width)
            {

               return;

            }

            if (m_iBreakEnd == m_iRowStart)
            {

               // The word fills the row alone: it is cut here.
               append_row(m_iRowStart, i, m_fRowWidth, m_fRowMinX, m_fRowMaxX);

               open_row(i, L, R, iNext);

               return;

            }

            append_row(m_iRowStart, m_iBreakEnd, m_fBreakWidth, m_fRowMinX, m_fBreakMaxX);

            const long long iWordStart = m_iWordStart;

            open_row(iWordStart, m_fWordStartX, R, iNext);

         }


         void finish()
         {

            if (m_iRowStart >= 0)
            {

               append_row(m_iRowStart, m_iRowEnd, m_fRowWidth, m_fRowMinX, m_fRowMaxX);

            }

         }


      };


      int stored_horizontal(int iStored)
      {

         return iStored & (1 | 8 | 32);

      }


      int stored_vertical(int iStored)
      {

         return iStored & (2 | 4 | 16);

      }


   } // namespace


   ::pointer < ::nano2d::text_box > context::break_text(const ::string & str, float fWidth)
   {

      if (str.is_empty())
      {

         return {};

      }

      auto ptextbox = ::pointer < ::nano2d::text_box >::adopt(new ::nano2d::text_box());

      ptextbox->break_width = fWidth;

      ::numeric_array < double > daLeft;

      ::numeric_array < double > daRight;

      text_character_offsets(daLeft, daRight, str, 0, -1);

      const char * psz = str.begin();

      const long long iLength = str.length();

      row_breaker breaker(psz, ptextbox.get());

      unsigned int cPrevious = 0;

      enum_character_kind ekindPrevious = e_character_kind_space;

      for (long long i = 0; i < iLength;)
      {

         const int n = ::nano2d::utf8_character_length((unsigned char) psz[i]);

         if (i + n > iLength)
         {

            break;

         }

         const unsigned int c = ::nano2d::utf8_code_point(psz + i, n);

         const auto ekind = character_kind(c, cPrevious);

         const float L = i < daLeft.get_count() ? (float) daLeft[i] : 0.f;

         const float R = i + n - 1 < daRight.get_count() ? (float) daRight[i + n - 1] : L;

         if (ekind == e_character_kind_line_break)
         {

            breaker.line_break(i);

         }
         else
         {

            breaker.character(i, i + n, ekind, ekindPrevious, L, R);

         }

         cPrevious = c;

         ekindPrevious = ekind;

         i += n;

      }

      breaker.finish();

      return ptextbox;

   }


   void context::draw_text_box(float x, float y, ::nano2d::text_box * ptextbox)
   {

      if (!ptextbox)
      {

         return;

      }

      float fLine = 0.f;

      text_metrics(nullptr, nullptr, &fLine);

      const int iStored = m_pstate->text_align;

      const int iHorizontal = stored_horizontal(iStored);

      m_pstate->text_align = 1 + stored_vertical(iStored);

      for (auto & prow : ptextbox->rows)
      {

         float xRow = x;

         if (iHorizontal & 32)
         {

            xRow = x + (ptextbox->break_width - prow->width) * 0.5f;

         }
         else if (iHorizontal & 8)
         {

            xRow = x + ptextbox->break_width - prow->width;

         }

         text(xRow, y, prow->text);

         y += fLine * m_pstate->line_height;

      }

      m_pstate->text_align = iStored;

   }


   void context::text_box_bounds(float x, float y, ::nano2d::text_box * ptextbox, float * pfBounds)
   {

      float fMinX = x;
      float fMinY = y;
      float fMaxX = x;
      float fMaxY = y;

      if (ptextbox && ptextbox->rows.has_element())
      {

         float fLine = 0.f;

         text_metrics(nullptr, nullptr, &fLine);

         constexpr double dEpsilon = 2.220446049250313e-16;

         float yRow = y;

         for (auto & prow : ptextbox->rows)
         {

            const float fLeft = x + prow->min_x;

            if ((double) fLeft < (double) fMinX - dEpsilon)
            {

               fMinX = fLeft;

            }

            if (x + prow->max_x > fMaxX)
            {

               fMaxX = x + prow->max_x;

            }

            if (yRow + fLine > fMaxY)
            {

               fMaxY = yRow + fLine;

            }

            yRow += fLine * m_pstate->line_height;

         }

      }

      if (pfBounds)
      {

         pfBounds[0] = fMinX;
         pfBounds[1] = fMinY;
         pfBounds[2] = fMaxX;
         pfBounds[3] = fMaxY;

      }

   }


} // namespace nano2d
