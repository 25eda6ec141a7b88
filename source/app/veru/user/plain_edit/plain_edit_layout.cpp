#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_edit_character.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/draw2d/graphics.h"
#include "veru/file/edit_file.h"
#include "veru/file/memory_file.h"
#include "veru/user/control/style.h"
#include "veru/write_text/font.h"

#include <algorithm>
#include <cmath>


namespace user
{


   namespace
   {


      constexpr double PLAIN_EDIT_DEFAULT_LINE_HEIGHT = 18.0;
      constexpr long long PLAIN_EDIT_TOPIC_RELAYOUT = 0x100039;
      // Prefixes longer than this are not measured whole: the widths of the characters after
      // it are added, so that a huge line is laid out in linear time.
      constexpr long long PLAIN_EDIT_MEASURED_PREFIX = 1024;


      long long plain_edit_kind_terminator(long long iKind)
      {

         return iKind & 3;

      }


   } // namespace


   ::string plain_edit_expand_tabs(const ::string & str, unsigned int iTabWidth, std::vector < long long > & iaSpaces)
   {

      iaSpaces.clear();

      std::string strExpanded;

      auto p = str.c_str();

      long long n = str.length();

      long long iCharacter = 0;

      auto iWidth = (long long) std::max(iTabWidth, 1u);

      for (long long i = 0; i < n;)
      {

         if (p[i] == '\t')
         {

            auto iSpaces = iWidth - iCharacter % iWidth;

            iaSpaces.push_back(iSpaces);

            strExpanded.append((size_t) iSpaces, ' ');

            iCharacter += iSpaces;

            i++;

            continue;

         }

         auto iLength = ::user::plain_edit_character_length(p + i, n - i);

         strExpanded.append(p + i, (size_t) iLength);

         iCharacter++;

         i += iLength;

      }

      return ::string(strExpanded.data(), (long long) strExpanded.size());

   }


   namespace
   {


      // The x after each byte of the text, tabs expanded; one more entry holds the width.
      std::vector < double > plain_edit_measure_line(::draw2d::graphics * pgraphics, const ::string & strLine, unsigned int iTabWidth)
      {

         std::vector < long long > iaSpaces;

         auto strExpanded = ::user::plain_edit_expand_tabs(strLine, iTabWidth, iaSpaces);

         auto p = strLine.c_str();

         long long n = strLine.length();

         std::vector < double > daX((size_t) n + 1, 0.0);

         long long iExtra = 0;

         size_t iTab = 0;

         double dLast = 0.0;

         long long iLastPrefix = 0;

         for (long long i = 0; i < n;)
         {

            auto iLength = p[i] == '\t' ? 1 : ::user::plain_edit_character_length(p + i, n - i);

            if (p[i] == '\t' && iTab < iaSpaces.size())
            {

               iExtra += iaSpaces[iTab++] - 1;

            }

            auto iPrefix = i + iLength + iExtra;

            double x;

            if (iPrefix <= PLAIN_EDIT_MEASURED_PREFIX)
            {

               x = pgraphics->get_text_extent(strExpanded, iPrefix).cx;

            }
            else
            {

               x = dLast + pgraphics->get_text_extent(::string(strExpanded.c_str() + iLastPrefix, iPrefix - iLastPrefix)).cx;

            }

            for (long long j = i; j < i + iLength; j++)
            {

               daX[(size_t) j] = x;

            }

            dLast = x;

            iLastPrefix = iPrefix;

            i += iLength;

         }

         daX[(size_t) n] = n > 0 ? dLast : 0.0;

         return daX;

      }


   } // namespace


   void plain_edit::on_layout_lines(::pointer < ::draw2d::graphics > & pgraphics)
   {

      m_bNeedLayout = false;

      on_layout(pgraphics, -1);

   }


   void plain_edit::on_relayout_topic(long long iTopic)
   {

      if (iTopic != PLAIN_EDIT_TOPIC_RELAYOUT)
      {

         return;

      }

      split_lines();

      m_dLayoutScrollY = -1.0;

   }


   void plain_edit::on_layout(::pointer < ::draw2d::graphics > & pgraphics, long long iLine)
   {

      ::user::interaction_lock lock(this);

      if (!m_bMultiLine && m_ptree && m_ptree->m_peditfile)
      {

         auto strText = get_text();

         std::string str(strText.c_str());

         str.erase(std::remove_if(str.begin(), str.end(), [](char ch) { return ch == '\n' || ch == '\r'; }), str.end());

         if (str != strText.c_str())
         {

            // A rewrite outside the history: it becomes the new baseline.
            start_new_baseline(str.c_str());

         }

      }

      auto rectangle = edit_client_rectangle();

      if (rectangle.width() <= 0 || rectangle.height() <= 0)
      {

         return;

      }

      refresh_plain_edit_style(pgraphics);

      split_lines();

      update_line_starts(iLine, -1);

      layout_lines(pgraphics, iLine, -1);

   }


   void plain_edit::layout_lines(::pointer < ::draw2d::graphics > & pgraphics, long long iFirst, long long iLast)
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree || !m_ptree->m_peditfile)
      {

         m_iVisibleLineCount = m_iLineOffset = m_iLineStart = m_iLineEnd = m_iViewOffset = m_iViewSize = 0;

         set_total_size(::size_i32{ 0, 0 }, ::user::e_layout_design);

         return;

      }

      if (!pgraphics)
      {

         return;

      }

      // Without a font of its own the control measures with the context's current one.
      if (auto pfont = get_style_font(get_style(), ::e_element_text, 0))
      {

         pgraphics->set_font(pfont.get());

      }

      auto rectangle = edit_client_rectangle();

      ::write_text::text_metric textmetric;

      pgraphics->get_text_metrics_into(textmetric);

      m_dLineHeight = textmetric.line_advance();

      if (m_dLineHeight <= 0.0)
      {

         m_dLineHeight = PLAIN_EDIT_DEFAULT_LINE_HEIGHT;

      }

      auto iLineCount = get_line_count();

      m_iVisibleLineCount = (long long) std::ceil(rectangle.height() / m_dLineHeight);

      m_iLineOffset = (long long) std::clamp(scroll_y() / m_dLineHeight, 0.0, (double) std::max < long long >(iLineCount - 1, 0));

      m_iLineStart = m_bLayoutAllLines ? 0 : m_iLineOffset;

      m_iLineEnd = m_bLayoutAllLines ? iLineCount : std::min(iLineCount, m_iLineStart + m_iVisibleLineCount);

      if (iLineCount <= 0)
      {

         return;

      }

      m_iViewOffset = m_iaLineStart[(size_t) m_iLineStart];

      m_iViewSize = line_end_of(m_iLineEnd - 1) - m_iViewOffset;

      long long iRangeFirst = m_iLineStart;

      long long iRangeEnd = m_iLineEnd;

      if (iFirst >= 0)
      {

         iRangeFirst = std::max(iFirst, m_iLineStart);

         iRangeEnd = std::min(std::max(iFirst, iLast) + 1, m_iLineEnd);

      }

      m_straLines.set_size(m_iLineEnd - m_iLineStart);

      m_daaCharX.resize((size_t) iLineCount);

      if (iRangeFirst < iRangeEnd)
      {

         auto iRangeOffset = m_iaLineStart[(size_t) iRangeFirst];

         auto iRangeSize = line_end_of(iRangeEnd - 1) - iRangeOffset;

         std::string strBytes((size_t) iRangeSize, '\0');

         m_ptree->m_peditfile->seek((memsize) iRangeOffset);

         auto iRead = (long long) m_ptree->m_peditfile->read(strBytes.data(), (memsize) iRangeSize);

         if (iRead < iRangeSize)
         {

            trace_information_format("ops1");

         }

         iRead = std::max < long long >(iRead, 0);

         long long iSum = 0;

         for (long long i = iRangeFirst; i < iRangeEnd; i++)
         {

            auto iLength = m_iaLineLength[(size_t) i];

            auto iTextLength = std::max < long long >(iLength - plain_edit_kind_terminator(m_iaLineFlags[(size_t) i]), 0);

            if (iSum + iTextLength > iRead)
            {

               trace_information_format("ops3");

               iTextLength = iRead - iSum;

               if (iTextLength <= 0)
               {

                  trace_information_format("ops4");

                  break;

               }

            }

            ::string strLine(strBytes.data() + iSum, iTextLength);

            auto & strEntry = m_straLines[i - m_iLineStart];

            if (strEntry != strLine || m_daaCharX[(size_t) i].empty())
            {

               strEntry = strLine;

               m_daaCharX[(size_t) i].clear();

            }

            iSum += iLength;

            if (iSum > iRead)
            {

               trace_information_format("ops2");

               break;

            }

         }

      }

      m_dLayoutScrollY = scroll_y();

      double dContentWidth = 0.0;

      for (long long i = m_iLineStart; i < m_iLineEnd; i++)
      {

         auto & daX = m_daaCharX[(size_t) i];

         if (daX.empty())
         {

            daX = plain_edit_measure_line(pgraphics, m_straLines[i - m_iLineStart], m_iTabWidth);

         }

         dContentWidth = std::max(dContentWidth, daX.back());

      }

      auto iContentHeight = (m_iLineEnd - m_iLineStart) >= 2 ? (int) ((double) (iLineCount + 1) * m_dLineHeight) : 0;

      set_scroll_steps(m_dLineHeight, 3.0 * m_dLineHeight);

      set_total_size(::size_type < double >{ dContentWidth, (double) iContentHeight }, ::user::e_layout_design);

      m_bNeedLayout = false;

   }


   double plain_edit::get_line_prefix_x(::pointer < ::draw2d::graphics > & pgraphics, long long iLine, long long n)
   {

      ::user::interaction_lock lock(this);

      if (n <= 0 || iLine < 0 || iLine >= get_line_count() || n > m_iaLineLength[(size_t) iLine])
      {

         return 0.0;

      }

      if ((size_t) iLine < m_daaCharX.size())
      {

         auto & daX = m_daaCharX[(size_t) iLine];

         if ((long long) daX.size() >= n)
         {

            return daX[(size_t) (n - 1)];

         }

      }

      if (!pgraphics)
      {

         return 0.0;

      }

      auto strLine = get_line_text(iLine);

      auto daX = plain_edit_measure_line(pgraphics, strLine, m_iTabWidth);

      return daX[(size_t) std::min < long long >(n, (long long) daX.size()) - 1];

   }


   long long plain_edit::get_index_x(::pointer < ::draw2d::graphics > & pgraphics, long long iIndex, double & x)
   {

      ::user::interaction_lock lock(this);

      auto iCount = (long long) std::min(m_iaLineStart.size(), m_iaLineLength.size());

      for (long long i = 0; i < iCount; i++)
      {

         auto iStart = m_iaLineStart[(size_t) i];

         auto iEnd = iStart + m_iaLineLength[(size_t) i];

         if (iStart <= iIndex && (iIndex < iEnd || (i == iCount - 1 && iIndex == iEnd)))
         {

            x = get_line_prefix_x(pgraphics, i, iIndex - iStart) + edit_client_rectangle().left;

            return iIndex - iStart;

         }

      }

      return -1;

   }


   long long plain_edit::get_index_line_and_x(::pointer < ::draw2d::graphics > & pgraphics, long long iIndex, double & x)
   {

      ::user::interaction_lock lock(this);

      auto iCount = (long long) std::min(m_iaLineStart.size(), m_iaLineLength.size());

      for (long long i = 0; i < iCount; i++)
      {

         if (line_end_of(i) > iIndex)
         {

            x = get_line_prefix_x(pgraphics, i, iIndex - m_iaLineStart[(size_t) i]);

            return i;

         }

      }

      // The end of the text is the end of its last line: a caret typing there stays in view.
      if (iCount > 0 && iIndex == line_end_of(iCount - 1))
      {

         x = get_line_prefix_x(pgraphics, iCount - 1, m_iaLineLength[(size_t) iCount - 1]);

         return iCount - 1;

      }

      x = edit_client_rectangle().left;

      return std::max < long long >(iCount - 1, 0);

   }


   long long plain_edit::get_line_column_index(::pointer < ::draw2d::graphics > & pgraphics, long long iLine, long long iColumn)
   {

      ::user::interaction_lock lock(this);

      while (iLine < 0 && scroll_y() > 0.0)
      {

         set_scroll_offset(scroll_x(), scroll_y() - m_dLineHeight, ::user::e_layout_design);

         layout_lines(pgraphics, -1, -1);

         iLine++;

      }

      if (iLine < 0 || iLine >= get_line_count())
      {

         return -1;

      }

      auto iLength = (long long) get_line_text(iLine).length();

      if (iColumn < 0)
      {

         iColumn = std::max < long long >(iLength + 1 + iColumn, 0);

      }

      return m_iaLineStart[(size_t) iLine] + std::min(iColumn, iLength);

   }


   void plain_edit::set_scroll_offset(double dx, double dy, ::user::enum_layout elayout)
   {

      constrain_scroll_offset(dx, dy, elayout);

      ::user::scroll_base::set_scroll_offset(dx, dy, elayout);

   }


   void plain_edit::constrain_scroll_offset(double & dx, double & dy, ::user::enum_layout elayout)
   {

      ::user::scroll_base::constrain_scroll_offset(dx, dy, elayout);

      if (!m_bMultiLine)
      {

         dy = 0.0;

      }

   }


   double plain_edit::scroll_x()
   {

      return get_scroll_offset_x(::user::e_layout_design);

   }


   double plain_edit::scroll_y()
   {

      return get_scroll_offset_y(::user::e_layout_design);

   }


   void plain_edit::ensure_line_visible(::pointer < ::draw2d::graphics > & pgraphics, long long iLine)
   {

      ::user::interaction_lock lock(this);

      if (!m_bMultiLine)
      {

         set_scroll_offset(scroll_x(), 0.0, ::user::e_layout_design);

      }
      else
      {

         auto h = m_dLineHeight;

         auto y = scroll_y();

         auto iClientHeight = edit_client_rectangle().height();

         if (y > (double) iLine * h)
         {

            set_scroll_offset(scroll_x(), (double) iLine * h, ::user::e_layout_design);

         }
         else if ((double) (iLine + 1) * h >= y + iClientHeight)
         {

            set_scroll_offset(scroll_x(), (double) (iLine + 1) * h - iClientHeight + h / 4.0, ::user::e_layout_design);

         }

         m_bNeedLayout = true;

      }

      layout_lines(pgraphics, -1, -1);

   }


   void plain_edit::ensure_index_visible(::pointer < ::draw2d::graphics > & pgraphics, long long iIndex)
   {

      double x = 0.0;

      auto iLine = get_index_line_and_x(pgraphics, iIndex, x);

      ensure_line_visible(pgraphics, iLine);

      auto sx = scroll_x();

      auto w = (double) edit_client_rectangle().width();

      if (sx > x)
      {

         set_scroll_offset(x, scroll_y(), ::user::e_layout_design);

      }
      else if (x > w + sx - 8.0)
      {

         set_scroll_offset(x - w + 8.0, scroll_y(), ::user::e_layout_design);

      }

   }


   void plain_edit::ensure_caret_visible_and_keep_column(::pointer < ::draw2d::graphics > & pgraphics)
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree)
      {

         return;

      }

      auto iCaret = m_ptree->m_iSelEnd;

      double xCaret = 0.0;

      auto iColumn = get_index_x(pgraphics, iCaret, xCaret);

      m_iColumnX = (int) xCaret;

      double x = 0.0;

      auto iLine = get_index_line_and_x(pgraphics, iCaret, x);

      auto W = std::trunc(get_line_prefix_x(pgraphics, iLine, iLine < get_line_count() ? m_iaLineLength[(size_t) iLine] : 0));

      auto w = (double) edit_client_rectangle().width();

      auto sx = scroll_x();

      double sxNew;

      if (W < w - 8.0)
      {

         sxNew = 0.0;

      }
      else if (W - sx < w - 8.0)
      {

         sxNew = std::max(0.0, W - w + 8.0);

      }
      else if (sx > x && sx > 0.0)
      {

         sxNew = x;

      }
      else if (x <= w + sx - 8.0)
      {

         sxNew = sx;

      }
      else
      {

         sxNew = std::max(0.0, W - w + 8.0);

      }

      if (iColumn == m_iCaretColumn && sxNew == sx)
      {

         return;

      }

      m_iCaretColumn = iColumn;

      if (sxNew != sx)
      {

         set_scroll_offset(sxNew, scroll_y(), ::user::e_layout_design);

      }

      ensure_index_visible(pgraphics, iCaret);

   }


   void plain_edit::defer_ensure_caret_visible(::pointer < ::draw2d::graphics > & pgraphics)
   {

      if (!m_bEnsureVisibleCaret || !m_ptree)
      {

         return;

      }

      m_bEnsureVisibleCaret = false;

      // An undo on the message thread moves the selection meanwhile: read it under the element's lock.
      long long iSelBeg = 0;

      long long iSelEnd = 0;

      get_selection(iSelBeg, iSelEnd);

      ensure_index_visible(pgraphics, iSelEnd);

   }


} // namespace user
