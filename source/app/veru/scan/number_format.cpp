#include "veru/scan/number_format.h"

#include "veru/string/string.h"
#include "veru/task/time.h"

#include <cmath>


::string pad_two_digits(const ::string & str)
{
   if (str.length() >= 2)
   {
      return str;
   }
   return repeated_character('0', 2 - str.length()) + str;
}


::string masked_text(long long iCount)
{
   return repeated_character('*', iCount);
}


::string repeated_character(char ch, long long iCount)
{
   ::string str;
   if (iCount < 1)
   {
      return str;
   }
   char * psz = str.get_buffer_for_overwrite(iCount);
   for (long long i = 0; i < iCount; i++)
   {
      psz[i] = ch;
   }
   str.set_length(iCount);
   return str;
}


::string upper_case_copy(const ::string & str)
{
   ::string strUpper(str.c_str(), str.length());
   strUpper.make_upper();
   return strUpper;
}


::veru::time time_from_seconds(double dSeconds, double dExtraNanoseconds)
{
   // The fraction and the nanoseconds are taken from below (floor), so that
   // negative times do not count their fraction twice.
   double dWholeSeconds = ::floor(dSeconds);
   double dNanoseconds = (dSeconds - dWholeSeconds) * 1000.0 * 1000.0 * 1000.0 + dExtraNanoseconds;
   double dCarrySeconds = ::floor(dNanoseconds / 1e9);
   long long iSecond = (long long) (dCarrySeconds + dWholeSeconds);
   long long iNanosecond = (long long) (dNanoseconds - dCarrySeconds * 1e9);
   return ::veru::time(iSecond, iNanosecond);
}
