#include "led_design/format/line_reader.h"


bool line_reader::next_line(::scoped_string & scopedstrLine)
{

   if (m_pCurrent >= m_pEnd)
   {

      return false;

   }

   const char * p = m_pCurrent;

   while (p < m_pEnd && *p != '\r' && *p != '\n')
   {

      p++;

   }

   scopedstrLine = ::scoped_string(m_pCurrent, p - m_pCurrent);

   if (p < m_pEnd && *p == '\r' && p + 1 < m_pEnd && p[1] == '\n')
   {

      p++;

   }

   m_pCurrent = p < m_pEnd ? p + 1 : p;

   return true;

}


::scoped_string line_reader::next_bytes(long long iCount)
{

   long long iAvailable = m_pEnd - m_pCurrent;

   if (iCount > iAvailable)
   {

      iCount = iAvailable;

   }

   ::scoped_string scopedstr(m_pCurrent, iCount);

   m_pCurrent += iCount;

   return scopedstr;

}
