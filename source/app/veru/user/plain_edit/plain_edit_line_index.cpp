#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/file/edit_file.h"

#include <algorithm>
#include <string>
#include <vector>


namespace user
{


   namespace
   {


      constexpr memsize PLAIN_EDIT_SPLIT_CHUNK = 1048576;
      constexpr memsize PLAIN_EDIT_MEASURE_CHUNK = 1024;


      long long plain_edit_terminator_length(long long iKind)
      {

         return iKind & 3;

      }


      // Walks bytes into lines: CR LF, a lone CR and a lone LF each end a line.
      class plain_edit_line_splitter
      {
      public:


         long long m_n = 0;
         bool m_bCrPending = false;


         // Whether the byte ended a line (before it, for a lone CR followed by another byte).
         template < typename APPEND >
         void step(unsigned char uch, APPEND append)
         {

            if (uch == '\r')
            {

               if (m_bCrPending)
               {

                  append(m_n + 1, ::user::e_line_end_cr);

                  m_n = 0;

               }

               m_bCrPending = true;

               return;

            }

            if (uch == '\n')
            {

               append(m_bCrPending ? m_n + 2 : m_n + 1, m_bCrPending ? ::user::e_line_end_cr_lf : ::user::e_line_end_lf);

               m_n = 0;

               m_bCrPending = false;

               return;

            }

            if (m_bCrPending)
            {

               append(m_n + 1, ::user::e_line_end_cr);

               m_n = 0;

               m_bCrPending = false;

            }

            m_n++;

         }


      };


      // The pieces of a byte range cut at its line breaks; each break's kind and length.
      struct plain_edit_break_piece
      {
         long long m_iLength = 0;
         long long m_iBreakKind = ::user::e_line_end_none;
      };


      std::vector < plain_edit_break_piece > plain_edit_cut_at_breaks(const char * pszBegin, const char * pszEnd)
      {

         std::vector < plain_edit_break_piece > pieces(1);

         for (auto p = pszBegin; p < pszEnd; p++)
         {

            if (*p == '\r' && p + 1 < pszEnd && p[1] == '\n')
            {

               pieces.back().m_iBreakKind = ::user::e_line_end_cr_lf;

               pieces.emplace_back();

               p++;

            }
            else if (*p == '\r' || *p == '\n')
            {

               pieces.back().m_iBreakKind = *p == '\r' ? ::user::e_line_end_cr : ::user::e_line_end_lf;

               pieces.emplace_back();

            }
            else
            {

               pieces.back().m_iLength++;

            }

         }

         return pieces;

      }


   } // namespace


   void plain_edit::split_lines()
   {

      ::user::interaction_lock lock(this);

      m_iaLineLength.clear();

      m_iaLineFlags.clear();

      plain_edit_line_splitter splitter;

      auto append = [this](long long iLength, long long iKind)
      {

         m_iaLineLength.push_back(iLength);

         m_iaLineFlags.push_back(iKind);

      };

      if (m_ptree && m_ptree->m_peditfile)
      {

         auto peditfile = m_ptree->m_peditfile;

         peditfile->seek(0);

         std::vector < unsigned char > buffer(PLAIN_EDIT_SPLIT_CHUNK);

         while (true)
         {

            auto iRead = peditfile->read(buffer.data(), PLAIN_EDIT_SPLIT_CHUNK);

            if (iRead <= 0)
            {

               break;

            }

            for (memsize i = 0; i < iRead; i++)
            {

               splitter.step(buffer[(size_t) i], append);

            }

         }

      }

      auto sizeTotal = get_total_size(::user::e_layout_design);

      if (sizeTotal.cx <= 0.0)
      {

         set_total_size(::size_type < double >{ 200.0, sizeTotal.cy }, ::user::e_layout_design);

      }

      if (splitter.m_bCrPending)
      {

         append(splitter.m_n + 1, ::user::e_line_end_cr);

         splitter.m_n = 0;

      }

      append(splitter.m_n, ::user::e_line_end_none);

      update_line_starts(0, -1);

   }


   void plain_edit::update_line_starts(long long iLine, long long iStart)
   {

      ::user::interaction_lock lock(this);

      auto iCount = (long long) m_iaLineLength.size();

      m_iaLineStart.resize((size_t) iCount);

      iLine = std::max < long long >(iLine, 0);

      if (iStart < 0)
      {

         iStart = 0;

         for (long long i = 0; i < iLine && i < iCount; i++)
         {

            iStart += m_iaLineLength[(size_t) i];

         }

      }

      for (long long i = iLine; i < iCount; i++)
      {

         if (m_iaLineStart[(size_t) i] != iStart)
         {

            m_iaLineStart[(size_t) i] = iStart;

         }

         iStart += m_iaLineLength[(size_t) i];

      }

   }


   void plain_edit::measure_line(long long iLine)
   {

      ::user::interaction_lock lock(this);

      if (iLine < 0 || iLine >= get_line_count() || !m_ptree || !m_ptree->m_peditfile)
      {

         return;

      }

      long long iStart = 0;

      for (long long i = 0; i < iLine; i++)
      {

         iStart += m_iaLineLength[(size_t) i];

      }

      auto peditfile = m_ptree->m_peditfile;

      peditfile->seek((memsize) iStart);

      auto sizeTotal = get_total_size(::user::e_layout_design);

      if (sizeTotal.cx <= 0.0)
      {

         set_total_size(::size_type < double >{ 200.0, sizeTotal.cy }, ::user::e_layout_design);

      }

      plain_edit_line_splitter splitter;

      long long iLength = -1;

      long long iKind = ::user::e_line_end_none;

      auto append = [&](long long iLineLength, long long iLineKind)
      {

         if (iLength < 0)
         {

            iLength = iLineLength;

            iKind = iLineKind;

         }

      };

      std::vector < unsigned char > buffer(PLAIN_EDIT_MEASURE_CHUNK);

      while (iLength < 0)
      {

         auto iRead = peditfile->read(buffer.data(), PLAIN_EDIT_MEASURE_CHUNK);

         if (iRead <= 0)
         {

            break;

         }

         for (memsize i = 0; i < iRead && iLength < 0; i++)
         {

            splitter.step(buffer[(size_t) i], append);

         }

      }

      if (iLength < 0)
      {

         iLength = splitter.m_bCrPending ? splitter.m_n + 1 : splitter.m_n;

         iKind = splitter.m_bCrPending ? ::user::e_line_end_cr : ::user::e_line_end_none;

      }

      m_iaLineLength[(size_t) iLine] = iLength;

      m_iaLineFlags[(size_t) iLine] = iKind;

      update_line_starts(iLine, iStart);

   }


   void plain_edit::on_lines_removed(::pointer < ::draw2d::graphics > &, const char * pszBegin, const char * pszEnd, long long iPosition, long long & iFirstLine, long long & iLastLine)
   {

      ::user::interaction_lock lock(this);

      auto k = (long long) (pszEnd - pszBegin);

      // Taking bytes away may bring a CR to an LF or part a CR from its LF.
      if (k > 0 && is_cr_before(iPosition) && (*pszBegin == '\n' || is_lf_at(iPosition + k)))
      {

         resplit_lines(iPosition, k, nullptr, nullptr, iFirstLine, iLastLine);

         return;

      }

      if (k > 0 && pszEnd[-1] == '\r' && is_lf_at(iPosition + k))
      {

         resplit_lines(iPosition, k, nullptr, nullptr, iFirstLine, iLastLine);

         return;

      }

      auto pieces = plain_edit_cut_at_breaks(pszBegin, pszEnd);

      iFirstLine = get_index_line(iPosition);

      if (pieces.size() == 1)
      {

         iLastLine = iFirstLine;

         m_iaLineLength[(size_t) iFirstLine] -= k;

         replace_lines_x(iFirstLine, iLastLine, 1);

         return;

      }

      iLastLine = get_index_line(iPosition + k);

      replace_lines_x(iFirstLine, iLastLine, 1);

      auto iFirst = (size_t) iFirstLine;

      auto iLast = (size_t) iLastLine;

      m_iaLineLength[iFirst] -= pieces.front().m_iLength;

      m_iaLineLength[iLast] -= pieces.back().m_iLength;

      m_iaLineLength[iFirst] += m_iaLineLength[iLast] - plain_edit_terminator_length(m_iaLineFlags[iFirst]);

      m_iaLineFlags[iFirst] = m_iaLineFlags[iLast];

      auto iRemoved = (std::ptrdiff_t) (iLast - iFirst);

      m_iaLineLength.erase(m_iaLineLength.begin() + (std::ptrdiff_t) iFirst + 1, m_iaLineLength.begin() + (std::ptrdiff_t) iFirst + 1 + iRemoved);

      m_iaLineFlags.erase(m_iaLineFlags.begin() + (std::ptrdiff_t) iFirst + 1, m_iaLineFlags.begin() + (std::ptrdiff_t) iFirst + 1 + iRemoved);

      if ((std::ptrdiff_t) m_iaLineStart.size() > (std::ptrdiff_t) iFirst + iRemoved)
      {

         m_iaLineStart.erase(m_iaLineStart.begin() + (std::ptrdiff_t) iFirst + 1, m_iaLineStart.begin() + (std::ptrdiff_t) iFirst + 1 + iRemoved);

      }

      // The laid-out texts of the removed lines (entries count from the first laid-out line).
      for (auto iLine = (long long) iLast; iLine > (long long) iFirst; iLine--)
      {

         auto iEntry = iLine - m_iLineStart;

         if (iEntry >= 0 && iEntry < m_straLines.get_count())
         {

            m_straLines.erase(iEntry);

         }

      }

   }


   void plain_edit::on_lines_inserted(::pointer < ::draw2d::graphics > &, const char * pszBegin, const char * pszEnd, long long iPosition, long long & iFirstLine, long long & iLastLine)
   {

      ::user::interaction_lock lock(this);

      // Bytes put in next to a CR or an LF may pair them or part a pair.
      const bool bCrBefore = is_cr_before(iPosition);

      const bool bLfAt = is_lf_at(iPosition);

      if (pszEnd > pszBegin && ((bCrBefore && (bLfAt || *pszBegin == '\n')) || (bLfAt && pszEnd[-1] == '\r')))
      {

         resplit_lines(iPosition, 0, pszBegin, pszEnd, iFirstLine, iLastLine);

         return;

      }

      auto pieces = plain_edit_cut_at_breaks(pszBegin, pszEnd);

      iFirstLine = get_index_line(iPosition);

      iLastLine = iFirstLine + (long long) pieces.size() - 1;

      auto iFirst = (size_t) iFirstLine;

      replace_lines_x(iFirstLine, iFirstLine, (long long) pieces.size());

      if (pieces.size() == 1)
      {

         m_iaLineLength[iFirst] += (long long) (pszEnd - pszBegin);

         return;

      }

      auto K = m_iaLineFlags[iFirst];

      auto t = plain_edit_terminator_length(K);

      auto iLineStart = iFirst < m_iaLineStart.size() ? m_iaLineStart[iFirst] : 0;

      auto c = std::max < long long >(iPosition - iLineStart, 0);

      auto r = m_iaLineLength[iFirst] - t - c;

      auto piece_length = [](const plain_edit_break_piece & piece) { return piece.m_iLength + plain_edit_terminator_length(piece.m_iBreakKind); };

      m_iaLineLength[iFirst] = c + piece_length(pieces.front());

      m_iaLineFlags[iFirst] = pieces.front().m_iBreakKind;

      for (size_t i = 1; i + 1 < pieces.size(); i++)
      {

         m_iaLineLength.insert(m_iaLineLength.begin() + (std::ptrdiff_t) (iFirst + i), piece_length(pieces[i]));

         m_iaLineFlags.insert(m_iaLineFlags.begin() + (std::ptrdiff_t) (iFirst + i), pieces[i].m_iBreakKind);

      }

      auto iLast = iFirst + pieces.size() - 1;

      m_iaLineLength.insert(m_iaLineLength.begin() + (std::ptrdiff_t) iLast, r + t + pieces.back().m_iLength);

      m_iaLineFlags.insert(m_iaLineFlags.begin() + (std::ptrdiff_t) iLast, K);

   }


   bool plain_edit::is_cr_before(long long iPosition)
   {

      auto iLine = get_index_line(iPosition);

      if (iLine < 0 || iLine >= (long long) std::min(m_iaLineStart.size(), m_iaLineLength.size()))
      {

         return false;

      }

      if (iPosition == m_iaLineStart[(size_t) iLine])
      {

         return iLine > 0 && m_iaLineFlags[(size_t) iLine - 1] == ::user::e_line_end_cr;

      }

      return m_iaLineFlags[(size_t) iLine] == ::user::e_line_end_cr_lf && iPosition == line_end_of(iLine) - 1;

   }


   bool plain_edit::is_lf_at(long long iPosition)
   {

      auto iLine = get_index_line(iPosition);

      if (iLine < 0 || iLine >= (long long) std::min(m_iaLineStart.size(), m_iaLineLength.size()))
      {

         return false;

      }

      const auto iKind = m_iaLineFlags[(size_t) iLine];

      return (iKind == ::user::e_line_end_lf || iKind == ::user::e_line_end_cr_lf) && iPosition == line_end_of(iLine) - 1;

   }


   void plain_edit::resplit_lines(long long iPosition, long long iRemoved, const char * pszBegin, const char * pszEnd, long long & iFirstLine, long long & iLastLine)
   {

      iFirstLine = get_index_line(iPosition);

      if (iPosition == m_iaLineStart[(size_t) iFirstLine] && iFirstLine > 0 && m_iaLineFlags[(size_t) iFirstLine - 1] == ::user::e_line_end_cr)
      {

         iFirstLine--;

      }

      const long long iOldLast = get_index_line(iPosition + iRemoved);

      // Only the breaks decide the lines: the other bytes stand in as spaces.
      std::string strLines;

      for (long long i = iFirstLine; i <= iOldLast; i++)
      {

         const auto iKind = m_iaLineFlags[(size_t) i];

         strLines.append((size_t) std::max < long long >(m_iaLineLength[(size_t) i] - plain_edit_terminator_length(iKind), 0), ' ');

         strLines.append(iKind == ::user::e_line_end_cr_lf ? "\r\n" : iKind == ::user::e_line_end_cr ? "\r" : iKind == ::user::e_line_end_lf ? "\n" : "");

      }

      const auto iOffset = (size_t) (iPosition - m_iaLineStart[(size_t) iFirstLine]);

      strLines.erase(iOffset, (size_t) iRemoved);

      strLines.insert(iOffset, pszBegin ? std::string(pszBegin, pszEnd) : std::string());

      std::vector < long long > iaLength;

      std::vector < long long > iaKind;

      plain_edit_line_splitter splitter;

      for (char ch : strLines)
      {

         splitter.step((unsigned char) ch, [&](long long iLength, long long iKind) { iaLength.push_back(iLength); iaKind.push_back(iKind); });

      }

      if (splitter.m_bCrPending)
      {

         iaLength.push_back(splitter.m_n + 1);

         iaKind.push_back(::user::e_line_end_cr);

         splitter.m_n = 0;

      }

      // The last line of the text keeps its place even when empty.
      if (m_iaLineFlags[(size_t) iOldLast] == ::user::e_line_end_none)
      {

         iaLength.push_back(splitter.m_n);

         iaKind.push_back(::user::e_line_end_none);

      }

      replace_lines_x(iFirstLine, iOldLast, (long long) iaLength.size());

      const auto itFirst = (std::ptrdiff_t) iFirstLine;

      const auto itLast = (std::ptrdiff_t) iOldLast + 1;

      m_iaLineLength.erase(m_iaLineLength.begin() + itFirst, m_iaLineLength.begin() + itLast);

      m_iaLineLength.insert(m_iaLineLength.begin() + itFirst, iaLength.begin(), iaLength.end());

      m_iaLineFlags.erase(m_iaLineFlags.begin() + itFirst, m_iaLineFlags.begin() + itLast);

      m_iaLineFlags.insert(m_iaLineFlags.begin() + itFirst, iaKind.begin(), iaKind.end());

      // The starts of the new lines, so that the lines after the edit can still be found by
      // their old starts until the caller brings them up to date.
      std::vector < long long > iaStart;

      long long iStart = m_iaLineStart[(size_t) iFirstLine];

      for (auto iLength : iaLength)
      {

         iaStart.push_back(iStart);

         iStart += iLength;

      }

      m_iaLineStart.erase(m_iaLineStart.begin() + itFirst, m_iaLineStart.begin() + std::min(itLast, (std::ptrdiff_t) m_iaLineStart.size()));

      m_iaLineStart.insert(m_iaLineStart.begin() + itFirst, iaStart.begin(), iaStart.end());

      iLastLine = iFirstLine + (long long) iaLength.size() - 1;

   }


   void plain_edit::replace_lines_x(long long iFirstLine, long long iLastLine, long long iCount)
   {

      const auto iSize = (long long) m_daaCharX.size();

      if (iFirstLine < 0 || iFirstLine >= iSize)
      {

         return;

      }

      const auto itFirst = m_daaCharX.begin() + (std::ptrdiff_t) iFirstLine;

      m_daaCharX.erase(itFirst, m_daaCharX.begin() + (std::ptrdiff_t) std::min(iLastLine + 1, iSize));

      m_daaCharX.insert(m_daaCharX.begin() + (std::ptrdiff_t) iFirstLine, (size_t) iCount, {});

   }


   long long plain_edit::get_index_column(long long iIndex)
   {

      ::user::interaction_lock lock(this);

      for (size_t i = 0; i < m_iaLineStart.size() && i < m_iaLineLength.size(); i++)
      {

         if (m_iaLineStart[i] <= iIndex && iIndex < m_iaLineStart[i] + m_iaLineLength[i])
         {

            return iIndex - m_iaLineStart[i];

         }

      }

      return -1;

   }


   long long plain_edit::get_index_line(long long iIndex)
   {

      ::user::interaction_lock lock(this);

      auto iCount = std::min(m_iaLineStart.size(), m_iaLineLength.size());

      if (iCount == 0)
      {

         return 0;

      }

      // Line starts ascend: the last line that starts at or before the index.
      auto it = std::upper_bound(m_iaLineStart.begin(), m_iaLineStart.begin() + (std::ptrdiff_t) iCount, iIndex);

      if (it != m_iaLineStart.begin())
      {

         auto i = (size_t) (it - m_iaLineStart.begin() - 1);

         if (iIndex < m_iaLineStart[i] + m_iaLineLength[i])
         {

            return (long long) i;

         }

      }

      return (long long) iCount - 1;

   }


   long long plain_edit::get_index_line_by_start(long long iIndex)
   {

      ::user::interaction_lock lock(this);

      for (size_t i = 0; i < m_iaLineStart.size() && i < m_iaLineLength.size(); i++)
      {

         if (m_iaLineStart[i] <= iIndex && iIndex < m_iaLineStart[i] + m_iaLineLength[i])
         {

            return (long long) i;

         }

      }

      return get_line_count();

   }


   long long plain_edit::line_end_of(long long iLine)
   {

      if (iLine < 0 || iLine >= (long long) m_iaLineStart.size())
      {

         return 0;

      }

      return m_iaLineStart[(size_t) iLine] + m_iaLineLength[(size_t) iLine];

   }


   ::string plain_edit::get_line_text(long long iLine)
   {

      ::user::interaction_lock lock(this);

      if (iLine >= m_iLineStart && iLine < m_iLineEnd && iLine - m_iLineStart < m_straLines.get_count())
      {

         return m_straLines[iLine - m_iLineStart];

      }

      if (iLine < 0 || iLine >= (long long) m_iaLineStart.size())
      {

         return {};

      }

      auto iStart = m_iaLineStart[(size_t) iLine];

      auto str = read_bytes(iStart, iStart + std::max < long long >(m_iaLineLength[(size_t) iLine] - plain_edit_terminator_length(m_iaLineFlags[(size_t) iLine]), 0));

      return ::string(str.data(), (long long) str.size());

   }


} // namespace user
