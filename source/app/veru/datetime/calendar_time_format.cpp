#include "veru/datetime/calendar_time_format.h"

#include "veru/datetime/broken_down_time.h"
#include "veru/string/string.h"


::string format_calendar_time(const ::shifted_time & shiftedtime, const ::scoped_string & scopedstrPattern)
{

   ::string str;

   format_calendar_time(str, shiftedtime, scopedstrPattern);

   return str;

}


void format_calendar_time(::string & strOutput, const ::shifted_time & shiftedtime, const ::scoped_string & scopedstrPattern)
{

   auto brokendowntime = ::shifted_time_to_broken_down_time(shiftedtime);

   ::string str;

   // One pass does what replacing each placeholder everywhere in turn does: no replacement
   // (digits) can form or break a placeholder.
   for (auto p = scopedstrPattern.m_begin; p < scopedstrPattern.m_end; p++)
   {

      int iField = -1;

      if (*p == '%' && p + 1 < scopedstrPattern.m_end)
      {

         switch (p[1])
         {
         case 'Y':
            str.append_int(brokendowntime.m_iYear);
            p++;
            continue;
         case 'm': iField = brokendowntime.m_iMonth + 1; break;
         case 'd': iField = brokendowntime.m_iDay; break;
         case 'H': iField = brokendowntime.m_iHour; break;
         case 'M': iField = brokendowntime.m_iMinute; break;
         case 'S': iField = brokendowntime.m_iSecond; break;
         default: break;
         }

      }

      if (iField < 0)
      {

         str += *p;

         continue;

      }

      str.append_format("%02d", iField);

      p++;

   }

   strOutput = str;

}
