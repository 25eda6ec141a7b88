#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_edit_character.h"
#include "veru/user/plain_edit/plain_edit_style.h"
#include "veru/user/control/style_base.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/draw2d/brush.h"
#include "veru/file/edit_item.h"
#include "veru/draw2d/graphics.h"
#include "veru/windowing/window.h"
#include "veru/write_text/font.h"

#include <algorithm>
#include <string>
#include <vector>


namespace user
{


   namespace
   {


      constexpr long long PLAIN_EDIT_ELEMENT_BACKGROUND = 0x40000010;


      // A byte offset of the line in its tab-expanded text.
      long long expanded_offset(const std::string & strLine, const std::vector < long long > & iaSpaces, long long iOffset)
      {

         long long iExpanded = iOffset;

         size_t iTab = 0;

         for (long long i = 0; i < iOffset && i < (long long) strLine.size(); i++)
         {

            if (strLine[(size_t) i] == '\t' && iTab < iaSpaces.size())
            {

               iExpanded += iaSpaces[iTab++] - 1;

            }

         }

         return iExpanded;

      }


      ::rectangle_type < double > band(double xLeft, double xRight, double dWidth, double y, double dHeight, double dBottom)
      {

         const double dRight = xLeft + std::min(dWidth, xRight - xLeft);

         return { xLeft, y, dRight, y + std::min(dHeight, dBottom - y) };

      }


      // One laid-out line of the draw, its offsets relative to the line's start.
      struct drawn_line
      {

         std::string m_strText;
         std::string m_strExpanded;
         std::vector < long long > m_iaSpaces;
         long long m_iLower = 0;
         long long m_iUpper = 0;
         long long m_iCaret = 0;


         std::string expanded_piece(long long iBeg, long long iEnd) const
         {

            const auto iExpandedBeg = (size_t) expanded_offset(m_strText, m_iaSpaces, iBeg);

            const auto iExpandedEnd = (size_t) expanded_offset(m_strText, m_iaSpaces, iEnd);

            return m_strExpanded.substr(iExpandedBeg, iExpandedEnd - iExpandedBeg);

         }

      };


   } // namespace


   bool plain_edit::get_line_color(::color::color &, const ::string &)
   {

      return false;

   }


   ::color::color plain_edit::style_color(::user::style_base * pstyle, long long iElement, int iState)
   {

      unsigned int u = 0;

      get_style_color(pstyle, iElement, iState, u);

      return ::user::style_base::color_of(u);

   }


   void plain_edit::_001OnDraw(::draw2d::graphics * pgraphicsParam)
   {

      m_timeLastDraw = ::veru::time::now();

      ::pointer < ::draw2d::graphics > pgraphics(pgraphicsParam);

      auto pstyle = get_style();

      const auto rectangleClientInt = edit_client_rectangle();

      const ::rectangle_type < double > rectangleClient{ (double) rectangleClientInt.left, (double) rectangleClientInt.top, (double) rectangleClientInt.right, (double) rectangleClientInt.bottom };

      pgraphics->fill_rectangle(rectangleClient, style_color(pstyle, PLAIN_EDIT_ELEMENT_BACKGROUND, 0));

      long long iComposeBeg = -1;

      long long iComposeEnd = -1;

      {

         ::user::interaction_lock lock(this);

         if (m_pitemComposing)
         {

            iComposeBeg = (long long) m_pitemComposing->m_iPosition;

            iComposeEnd = iComposeBeg + (long long) m_pitemComposing->m_memory.size();

         }

      }

      const bool bComposing = iComposeBeg >= 0;

      const bool bActive = bComposing || has_keyboard_focus();

      auto colorSelection = style_color(pstyle, PLAIN_EDIT_ELEMENT_BACKGROUND, 1);

      if (!bActive)
      {

         colorSelection.m_uchAlpha = (unsigned char) (colorSelection.m_uchAlpha / 2);

      }

      refresh_plain_edit_style(pgraphics);

      defer_own_plain_edit_style(pgraphics);

      const bool bCaretOn = is_caret_on();

      ::user::interaction_lock lock(this);

      if (!m_ptree)
      {

         trace_information_format("Exiting _001OnDraw Prematurely m_ptree == nullptr");

         return;

      }

      auto pplaineditstyle = m_pplaineditstyle;

      if (!pplaineditstyle)
      {

         return;

      }

      ::rectangle_type < double > rectangleMargin;

      get_margin(pstyle, 0, rectangleMargin);

      const ::rectangle_type < double > rectangle{ rectangleClient.left + rectangleMargin.left, rectangleClient.top + rectangleMargin.top, rectangleClient.right - rectangleMargin.right, rectangleClient.bottom - rectangleMargin.bottom };

      long long iBeg = 0;

      long long iEnd = 0;

      get_selection(iBeg, iEnd);

      const long long iLower = std::min(iBeg, iEnd);

      const long long iUpper = std::max(iBeg, iEnd);

      double x = 0.0;

      m_iSelBegLine = get_index_line_and_x(pgraphics, iLower, x);

      m_iSelBegColumn = (int) x;

      m_iSelEndLine = get_index_line_and_x(pgraphics, iUpper, x);

      m_iSelEndColumn = (int) x;

      if (auto pfont = get_style_font(pstyle, ::e_element_text, 0))
      {

         pgraphics->set(pfont.get());

      }

      pgraphics->set_text_rendering_hint(::draw2d::e_text_rendering_hint_system_default_b);

      if (get_text_length() <= 0 && !m_strEmptyText.is_empty())
      {

         pgraphics->set(pplaineditstyle->m_pbrushTextEmpty.get());

         pgraphics->text_out(rectangle.left, rectangle.top, m_strEmptyText);

      }

      long long iLineStart = m_iLineStart >= 0 && m_iLineStart < (long long) m_iaLineStart.size() ? m_iaLineStart[(size_t) m_iLineStart] : 0;

      double y = rectangle.top;

      for (long long iLine = m_iLineStart; iLine < m_iLineEnd && iLine < (long long) m_iaLineLength.size(); iLine++)
      {

         drawn_line line;

         line.m_strText = get_line_text(iLine).c_str();

         ::color::color colorLine(0, 0, 0, 255);

         const bool bLineColor = !m_bPassword && get_line_color(colorLine, line.m_strText.c_str());

         const auto iLength = (long long) line.m_strText.size();

         line.m_iLower = std::clamp(iLower - iLineStart, 0LL, iLength);

         line.m_iUpper = std::clamp(iUpper - iLineStart, 0LL, iLength);

         line.m_iCaret = iEnd - iLineStart;

         const long long iComposeLower = bComposing ? std::clamp(iComposeBeg - iLineStart, 0LL, iLength) : 0;

         const long long iComposeUpper = bComposing ? std::clamp(iComposeEnd - iLineStart, 0LL, iLength) : 0;

         line.m_strExpanded = ::user::plain_edit_expand_tabs(line.m_strText.c_str(), m_iTabWidth, line.m_iaSpaces).c_str();

         if (m_bPassword)
         {

            line.m_strText.assign(line.m_strText.size(), '*');

            line.m_strExpanded.assign(line.m_strExpanded.size(), '*');

         }

         const double xl = get_line_prefix_x(pgraphics, iLine, line.m_iLower);

         const double xu = get_line_prefix_x(pgraphics, iLine, line.m_iUpper);

         if (line.m_iUpper > line.m_iLower)
         {

            pgraphics->fill_rectangle(band(rectangle.left + xl, rectangle.right, xu - xl, y, m_dLineHeight, rectangle.bottom), colorSelection);

         }

         if (bLineColor && pplaineditstyle->m_pbrushText)
         {

            pplaineditstyle->m_pbrushText->create_solid(colorLine);

            pgraphics->set(pplaineditstyle->m_pbrushText.get());

         }
         else
         {

            pgraphics->set(pplaineditstyle->m_pbrushTextNormal.get());

         }

         // The composition's underline, a pixel high along the bottom of its part of the line.
         if (iComposeUpper > iComposeLower)
         {

            const double xComposeLower = get_line_prefix_x(pgraphics, iLine, iComposeLower);

            const double xComposeUpper = get_line_prefix_x(pgraphics, iLine, iComposeUpper);

            auto rectangleUnderline = band(rectangle.left + xComposeLower, rectangle.right, xComposeUpper - xComposeLower, y, m_dLineHeight, rectangle.bottom);

            rectangleUnderline.top = rectangleUnderline.bottom - 1.0;

            pgraphics->fill_rectangle(rectangleUnderline);

         }

         if (line.m_iLower > 0)
         {

            pgraphics->text_out(rectangle.left, y, line.expanded_piece(0, line.m_iLower).c_str());

         }

         pgraphics->text_out(rectangle.left + xu, y, line.expanded_piece(line.m_iUpper, iLength).c_str());

         if (!bLineColor)
         {

            pgraphics->set(pplaineditstyle->m_pbrushTextSelected.get());

         }

         if (line.m_iUpper > line.m_iLower)
         {

            pgraphics->text_out(rectangle.left + xl, y, line.expanded_piece(line.m_iLower, line.m_iUpper).c_str());

         }

         if (line.m_iCaret >= 0 && line.m_iCaret <= iLength && bActive && bCaretOn)
         {

            const double xCaret = rectangle.left + (line.m_iCaret == line.m_iLower ? xl : xu);

            if (auto pwindow = windowing_window())
            {

               const auto pointOffset = client_to_host_offset(::user::e_layout_design);

               pwindow->set_caret_position({ (int) xCaret + pointOffset.x, (int) y + pointOffset.y });

            }

            pgraphics->set(pplaineditstyle->m_ppenCaret.get());

            pgraphics->move_to(xCaret, y);

            pgraphics->line_to(xCaret, y + m_dLineHeight);

         }

         iLineStart += m_iaLineLength[(size_t) iLine];

         y += m_dLineHeight;

      }

      m_timeLastDraw = ::veru::time::now();

   }


} // namespace user
