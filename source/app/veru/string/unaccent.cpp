#include "veru/string/unaccent.h"

#include <algorithm>


namespace
{


   bool is_combining_mark(unsigned int uCodePoint)
   {

      return (uCodePoint >= 0x0300 && uCodePoint <= 0x036F) || (uCodePoint >= 0x1AB0 && uCodePoint <= 0x1AFF)
         || (uCodePoint >= 0x1DC0 && uCodePoint <= 0x1DFF) || (uCodePoint >= 0x20D0 && uCodePoint <= 0x20FF);

   }


   // The code point at p and its byte count; 0 bytes for a byte that begins no valid sequence.
   int decode_utf8(const unsigned char * p, const unsigned char * pEnd, unsigned int & uCodePoint)
   {

      int iCount = p[0] < 0x80 ? 1 : (p[0] >> 5) == 0x6 ? 2 : (p[0] >> 4) == 0xE ? 3 : (p[0] >> 3) == 0x1E ? 4 : 0;

      if (iCount == 0 || pEnd - p < iCount)
      {

         return 0;

      }

      uCodePoint = iCount == 1 ? p[0] : (unsigned int) (p[0] & (0x7F >> iCount));

      for (int i = 1; i < iCount; i++)
      {

         if ((p[i] & 0xC0) != 0x80)
         {

            return 0;

         }

         uCodePoint = (uCodePoint << 6) | (p[i] & 0x3F);

      }

      return iCount;

   }


   const char * unaccented_text(unsigned int uCodePoint)
   {

      auto pEnd = g_unaccentrowa + g_iUnaccentRowCount;

      auto p = std::lower_bound(g_unaccentrowa, pEnd, uCodePoint, [](const ::unaccent_row & row, unsigned int u)
      {

         return row.m_uCodePoint < u;

      });

      return p != pEnd && p->m_uCodePoint == uCodePoint ? p->m_pszText : nullptr;

   }


} // namespace


::string unaccented(const ::scoped_string & scopedstr)
{

   ::string str;

   auto p = (const unsigned char *) scopedstr.begin();

   auto pEnd = (const unsigned char *) scopedstr.end();

   while (p < pEnd)
   {

      unsigned int uCodePoint = 0;

      int iCount = decode_utf8(p, pEnd, uCodePoint);

      if (iCount <= 1)
      {

         str.append((const char *) p, 1);

         p++;

         continue;

      }

      if (!is_combining_mark(uCodePoint))
      {

         auto pszText = unaccented_text(uCodePoint);

         if (pszText)
         {

            str += pszText;

         }
         else
         {

            str.append((const char *) p, iCount);

         }

      }

      p += iCount;

   }

   return str;

}
