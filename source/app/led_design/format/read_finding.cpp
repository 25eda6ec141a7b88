#include "led_design/format/read_finding.h"

#include "led_design/format/value_text.h"
#include "veru/string/text_functions.h"
#include "veru/string_array/string_array.h"

#include <algorithm>
#include <cstring>


namespace
{


   constexpr long long QUOTED_VALUE_BYTES = 40;


} // namespace


::string quoted_value(const ::scoped_string & scopedstr)
{

   long long iLength = scopedstr.length();

   if (iLength <= QUOTED_VALUE_BYTES)
   {

      return "\"" + ::string(scopedstr) + "\"";

   }

   iLength = QUOTED_VALUE_BYTES;

   // Not inside a character: a continuation byte belongs to the one before.
   while (iLength > 0 && ((unsigned char) scopedstr.m_begin[iLength] & 0xC0) == 0x80)
   {

      iLength--;

   }

   return "\"" + ::string(scopedstr.m_begin, iLength) + "...\"";

}


::string number_as_read(const ::scoped_string & scopedstrNumber)
{

   return scopedstrNumber.length() > QUOTED_VALUE_BYTES ? quoted_value(scopedstrNumber) : ::string(scopedstrNumber);

}


::string out_of_range_text_finding(const ::scoped_string & scopedstrWhat, const ::scoped_string & scopedstrNumber, long long iBounded)
{

   return ::string(scopedstrWhat) + " " + number_as_read(scopedstrNumber) + ::formatf(" is out of range and was set to %lld.", iBounded);

}


::string changed_finding(const ::scoped_string & scopedstrWhat, const ::scoped_string & scopedstrValue, const ::scoped_string & scopedstrResult)
{

   return ::string(scopedstrWhat) + " " + quoted_value(scopedstrValue) + " cannot be read and was set to " + ::string(scopedstrResult) + ".";

}


::string unreadable_finding(const ::scoped_string & scopedstrWhat, const ::scoped_string & scopedstrValue, const ::scoped_string & scopedstrKept)
{

   return ::string(scopedstrWhat) + " " + quoted_value(scopedstrValue) + " cannot be read and stays " + ::string(scopedstrKept) + ".";

}


int bounded_value(::string_array * pstraFindings, const ::scoped_string & scopedstrWhat, const ::scoped_string & scopedstrValue, int iMinimum, int iMaximum)
{

   const char * p = scopedstrValue.m_begin;

   long long iValue = 0;

   scan_integer(p, p + scopedstrValue.length(), iValue);

   const long long iBounded = std::clamp(iValue, (long long) iMinimum, (long long) iMaximum);

   if (iBounded != iValue && pstraFindings)
   {

      pstraFindings->add(out_of_range_text_finding(scopedstrWhat, leading_integer_text(scopedstrValue), iBounded));

   }

   return (int) iBounded;

}


void rebound_finding(::string_array & straFindings, const ::scoped_string & scopedstrWhat, long long iBounded, long long iRebounded, const ::scoped_string & scopedstrReason)
{

   const ::string strWhat = ::string(scopedstrWhat) + " ";

   ::string strEnd;

   strEnd.format(" was set to %lld.", iBounded);

   ::string strNewEnd;

   strNewEnd.format(" was set to %lld: %s.", iRebounded, ::string(scopedstrReason).c_str());

   for (auto i = straFindings.get_count(); i-- > 0;)
   {

      auto & strFinding = straFindings[i];

      const auto iLength = strFinding.length();

      if (iLength >= strWhat.length() + strEnd.length() && std::memcmp(strFinding.c_str(), strWhat.c_str(), (size_t) strWhat.length()) == 0
         && std::memcmp(strFinding.c_str() + iLength - strEnd.length(), strEnd.c_str(), (size_t) strEnd.length()) == 0)
      {

         strFinding = ::string(strFinding.c_str(), strFinding.length() - strEnd.length()) + strNewEnd;

         return;

      }

   }

   straFindings.add(strWhat + ::string(::formatf("%lld", iBounded)) + strNewEnd);

}


::string findings_message(const ::string_array & straFindings)
{

   ::string str;

   for (auto & strFinding : straFindings)
   {

      if (!str.is_empty())
      {

         str += "\n";

      }

      str += strFinding;

   }

   return str;

}
