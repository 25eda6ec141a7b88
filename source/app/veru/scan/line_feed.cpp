#include "veru/scan/line_feed.h"

#include "veru/string/string.h"


namespace
{


   const char * last_line_break(const char * pBegin, const char * pEnd)
   {
      for (const char * p = pEnd; p > pBegin; p--)
      {
         if (p[-1] == '\n' || p[-1] == '\r')
         {
            return p - 1;
         }
      }
      return nullptr;
   }


   void pass_rest(::string & str, bool bFinal, line_sink & sink)
   {
      if (!bFinal)
      {
         return;
      }
      if (!str.is_empty())
      {
         sink.on_line(::scoped_string(str.m_begin, str.length()), false);
      }
      str.clear();
   }


} // namespace


::string to_crlf_line_endings(const ::scoped_string & scopedstr)
{
   ::string str;
   const char * p = scopedstr.m_begin;
   const char * pEnd = p + scopedstr.length();
   while (p < pEnd)
   {
      const char * pRun = p;
      while (p < pEnd && *p != '\r' && *p != '\n')
      {
         p++;
      }
      str.append(pRun, p - pRun);
      if (p >= pEnd)
      {
         break;
      }
      bool bPair = p + 1 < pEnd && (p[1] == '\r' || p[1] == '\n') && p[1] != *p;
      p += bPair ? 2 : 1;
      str.append("\r\n", 2);
   }
   return str;
}


void feed_lines(::string & str, bool bFinal, line_sink & sink)
{
   // A shared copy keeps the walked text alive whatever the sink does to the string.
   const ::string strText(str);
   const char * pBegin = strText.m_begin;
   const char * pEnd = pBegin + strText.length();
   const char * pLastBreak = last_line_break(pBegin, pEnd);
   if (!pLastBreak)
   {
      pass_rest(str, bFinal, sink);
      return;
   }
   const char * p = pBegin;
   while (p <= pLastBreak)
   {
      const char * pLine = p;
      while (*p != '\n' && *p != '\r')
      {
         p++;
      }
      bool bCarriageReturnLineFeed = *p == '\r' && p + 1 < pEnd && p[1] == '\n';
      bool bCarriageReturn = *p == '\r' && !bCarriageReturnLineFeed;
      sink.on_line(::scoped_string(pLine, p - pLine), bCarriageReturn);
      p += bCarriageReturnLineFeed ? 2 : 1;
   }
   str = ::string(p, pEnd - p);
   pass_rest(str, bFinal, sink);
}
