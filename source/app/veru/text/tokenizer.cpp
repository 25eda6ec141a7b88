#include "veru/text/tokenizer.h"

#include "veru/string/character_functions.h"


bool tokenizer::is_delimiter(char ch) const
{

   if (ch == '\0')
   {

      return false;

   }

   for (auto p = m_strDelimiters.m_begin; p < m_strDelimiters.m_end; p++)
   {

      if (*p == ch)
      {

         return true;

      }

   }

   return false;

}


long long tokenizer::scan_token(long long iStart, bool bBlanksEnd) const
{

   long long iDepth = 0;

   long long i = iStart;

   while (i < m_iLen)
   {

      char ch = at(i);

      // In run mode a quote inside a word is an ordinary character.
      if (m_bQuotes && ch == '"' && (bBlanksEnd || i == iStart))
      {

         i++;

         while (i < m_iLen && at(i) != '"' && at(i) != '\0')
         {

            i++;

         }

         if (at(i) == '"')
         {

            i++;

         }

         continue;

      }

      if (ch == '\0' || (bBlanksEnd && ::is_trim_space((unsigned char) ch)) || is_delimiter(ch))
      {

         return i;

      }

      if (m_chSeparator != '\0')
      {

         if (ch == m_chSeparator && iDepth == 0)
         {

            return i;

         }

         if (ch == m_chClose && iDepth > 0)
         {

            iDepth--;

         }
         else if (ch == m_chOpen)
         {

            iDepth++;

         }

      }

      i++;

   }

   return i;

}


::string tokenizer::get_next_token()
{

   bool bFieldMode = m_bSkipDelimiterRuns == 0;

   if (bFieldMode && m_chSeparator != '\0' && at(m_iPos) == m_chSeparator)
   {

      m_iPos++;

      m_strToken.clear();

      return m_strToken;

   }

   while (m_iPos < m_iLen && (is_delimiter(at(m_iPos)) || (bFieldMode && ::is_trim_space((unsigned char) at(m_iPos)))))
   {

      m_iPos++;

   }

   if (m_iPos >= m_iLen)
   {

      // The end is consumed once: later calls leave the position one past it (and a position
      // already further, up to the 64-bit end, where it is).
      if (bFieldMode && m_iPos == m_iLen)
      {

         m_iPos++;

      }

      m_strToken.clear();

      return m_strToken;

   }

   auto iStart = m_iPos;

   auto iEnd = scan_token(iStart, bFieldMode);

   m_strToken = ::string(m_psz + iStart, iEnd - iStart);

   m_iPos = bFieldMode ? iEnd + 1 : iEnd;

   return m_strToken;

}


::string tokenizer::get_rest()
{

   while (m_iPos < m_iLen && (at(m_iPos) == ' ' || at(m_iPos) == '\t' || is_delimiter(at(m_iPos))))
   {

      m_iPos++;

   }

   if (m_iPos >= m_iLen)
   {

      return {};

   }

   return ::string(m_psz + m_iPos, m_iLen - m_iPos);

}
