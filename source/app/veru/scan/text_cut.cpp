#include "veru/scan/text_cut.h"

#include "veru/string/string.h"
#include "veru/text/utf8_sequence.h"


namespace
{


   // Offset of the first occurrence, -1 when none or when the needle is empty.
   long long find_offset(const ::scoped_string & scopedstr, const ::scoped_string & scopedstrNeedle)
   {
      if (scopedstrNeedle.length() <= 0)
      {
         return -1;
      }
      const char * p = scopedstr.find(scopedstrNeedle);
      return p ? p - scopedstr.m_begin : -1;
   }


   bool is_enclosed_by(const ::string & str, char ch)
   {
      long long iLength = str.length();
      return iLength >= 2 && str[0] == ch && str[iLength - 1] == ch;
   }


} // namespace


::string head_before(const ::string & str, const ::scoped_string & scopedstrSeparator)
{
   long long iFound = find_offset(str, scopedstrSeparator);
   if (iFound < 0)
   {
      return str;
   }
   return ::string(str.m_begin, iFound);
}


::string take_head(::string & str, const ::scoped_string & scopedstrSeparator)
{
   long long iFound = find_offset(str, scopedstrSeparator);
   if (iFound < 0)
   {
      return {};
   }
   ::string strHead(str.m_begin, iFound);
   long long iRest = iFound + scopedstrSeparator.length();
   str = ::string(str.m_begin + iRest, str.length() - iRest);
   return strHead;
}


::string take_line(::string & str)
{
   const char * p = str.m_begin;
   const char * pEnd = p + str.length();
   while (p < pEnd && *p != '\n' && *p != '\r')
   {
      p++;
   }
   ::string strLine(str.m_begin, p - str.m_begin);
   if (p >= pEnd)
   {
      str.clear();
      return strLine;
   }
   const char * pNext = (*p == '\r' && p + 1 < pEnd && p[1] == '\n') ? p + 2 : p + 1;
   str = ::string(pNext, pEnd - pNext);
   return strLine;
}


::string first_character(const ::scoped_string & scopedstr)
{
   long long iLength = scopedstr.length();
   if (iLength <= 0)
   {
      return {};
   }
   utf8_sequence sequence = decode_utf8_sequence(scopedstr.m_begin, iLength);
   if (sequence.m_esequence != e_utf8_sequence_character || sequence.m_uCodePoint == 0)
   {
      return {};
   }
   return ::string(scopedstr.m_begin, sequence.m_iLength);
}


bool strip_enclosing(::string & str, char ch)
{
   if (!is_enclosed_by(str, ch))
   {
      return false;
   }
   str = ::string(str.m_begin + 1, str.length() - 2);
   return true;
}


bool strip_quotes(::string & str)
{
   bool bStripped = false;
   while (strip_enclosing(str, '"') || strip_enclosing(str, '\''))
   {
      bStripped = true;
   }
   return bStripped;
}


::string decorate(const ::string & strValue, const ::scoped_string & scopedstrPrefix, const ::scoped_string & scopedstrSuffix, const ::string & strFallback)
{
   if (strValue.is_empty())
   {
      return strFallback;
   }
   ::string str(scopedstrPrefix);
   str += strValue;
   str += scopedstrSuffix;
   return str;
}


long long last_index_of(const ::scoped_string & scopedstr, const ::scoped_string & scopedstrText)
{
   long long iLength = scopedstr.length();
   long long iTextLength = scopedstrText.length();
   for (long long i = iLength - iTextLength; i >= 0; i--)
   {
      long long j = 0;
      while (j < iTextLength && scopedstr.m_begin[i + j] == scopedstrText.m_begin[j])
      {
         j++;
      }
      if (j == iTextLength)
      {
         return i;
      }
   }
   return -1;
}


long long nearest_position(long long iA, long long iB)
{
   if (iA >= 0 && iB < 0)
   {
      return iA;
   }
   if (iB >= 0 && iA < 0)
   {
      return iB;
   }
   return iA < iB ? iA : iB;
}
