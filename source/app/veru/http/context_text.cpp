#include "veru/http/context_text.h"

#include <ctime>
#include <string>
#include <string_view>


namespace http
{


   namespace
   {


      std::string_view scoped_view(const ::scoped_string & scopedstr)
      {

         return std::string_view(scopedstr.begin(), (size_t) scopedstr.size());

      }


      ::string string_of(const std::string & str)
      {

         return ::string(str.data(), (long long) str.size());

      }


      std::string replaced(std::string_view strv, std::string_view strvFind, std::string_view strvWith)
      {

         std::string str;

         while (true)
         {

            auto i = strv.find(strvFind);

            if (i == std::string_view::npos)
            {

               str += strv;

               return str;

            }

            str += strv.substr(0, i);

            str += strvWith;

            strv.remove_prefix(i + strvFind.size());

         }

      }


      void append_escaped(std::string & str, unsigned char ch)
      {

         static const char s_szHex[] = "0123456789ABCDEF";

         str += '%';

         str += s_szHex[ch >> 4];

         str += s_szHex[ch & 15];

      }


      bool is_refused_in_names(unsigned char ch)
      {

         return ch < 0x20 || std::string_view("<>:\"|*\\").find((char) ch) != std::string_view::npos;

      }


      bool is_device_name(std::string_view strvSegment)
      {

         auto strvBase = strvSegment.substr(0, strvSegment.find('.'));

         std::string strUpper(strvBase);

         for (auto & ch : strUpper)
         {

            ch = (ch >= 'a' && ch <= 'z') ? (char) (ch - 'a' + 'A') : ch;

         }

         if (strUpper == "CON" || strUpper == "PRN" || strUpper == "AUX" || strUpper == "NUL")
         {

            return true;

         }

         return strUpper.size() == 4 && (strUpper.substr(0, 3) == "COM" || strUpper.substr(0, 3) == "LPT") && strUpper[3] >= '1' && strUpper[3] <= '9';

      }


      std::string safe_segment(std::string_view strvSegment)
      {

         std::string str;

         if (is_device_name(strvSegment))
         {

            str += '%';

         }

         // Trailing dots and blanks go escaped: Windows drops them, and "." or ".." would
         // name a folder.
         auto iKeep = strvSegment.find_last_not_of(". ");

         for (size_t i = 0; i < strvSegment.size(); i++)
         {

            auto ch = (unsigned char) strvSegment[i];

            if (is_refused_in_names(ch) || iKeep == std::string_view::npos || i > iKeep)
            {

               append_escaped(str, ch);

            }
            else
            {

               str += (char) ch;

            }

         }

         return str;

      }


      // Days since 1970-01-01 as a civil date (the proleptic Gregorian calendar).
      void civil_from_days(long long iDays, long long & iYear, int & iMonth, int & iDay)
      {

         iDays += 719468;

         auto iEra = (iDays >= 0 ? iDays : iDays - 146096) / 146097;

         auto iDayOfEra = iDays - iEra * 146097;

         auto iYearOfEra = (iDayOfEra - iDayOfEra / 1460 + iDayOfEra / 36524 - iDayOfEra / 146096) / 365;

         auto iDayOfYear = iDayOfEra - (365 * iYearOfEra + iYearOfEra / 4 - iYearOfEra / 100);

         auto iMonthIndex = (5 * iDayOfYear + 2) / 153;

         iDay = (int) (iDayOfYear - (153 * iMonthIndex + 2) / 5 + 1);

         iMonth = (int) (iMonthIndex < 10 ? iMonthIndex + 3 : iMonthIndex - 9);

         iYear = iYearOfEra + iEra * 400 + (iMonth <= 2 ? 1 : 0);

      }


   } // namespace


   ::string localized_url(const ::scoped_string & scopedstrUrl, const ::scoped_string & scopedstrLanguage, const ::scoped_string & scopedstrStyle)
   {

      std::string str(scoped_view(scopedstrUrl));

      str += str.find('?') == std::string::npos ? "?" : "&";

      str += "lang=";

      str += scoped_view(scopedstrLanguage);

      str += "&styl=";

      str += scoped_view(scopedstrStyle);

      return string_of(str);

   }


   ::string cache_name(const ::scoped_string & scopedstrUrl)
   {

      auto strMapped = replaced(replaced(replaced(scoped_view(scopedstrUrl), ":", "_"), "//", "/"), "?", "%19");

      std::string str;

      std::string_view strv(strMapped);

      while (true)
      {

         auto iSlash = strv.find('/');

         str += safe_segment(strv.substr(0, iSlash));

         if (iSlash == std::string_view::npos)
         {

            return string_of(str);

         }

         str += '/';

         strv.remove_prefix(iSlash + 1);

      }

   }


   ::string format_cookie_date(long long iSecondsSince1970)
   {

      static const char * const s_pszaWeekday[] = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };

      static const char * const s_pszaMonth[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

      auto iTime = iSecondsSince1970 == 0 ? (long long) ::time(nullptr) : iSecondsSince1970;

      // Floor division by the remainder's sign: no step may leave the 64-bit range.
      auto iSecondOfDay = iTime % 86400;

      auto iDays = iTime / 86400;

      if (iSecondOfDay < 0)
      {

         iSecondOfDay += 86400;

         iDays--;

      }

      long long iYear = 0;

      int iMonth = 0;

      int iDay = 0;

      civil_from_days(iDays, iYear, iMonth, iDay);

      // 1970-01-01 was a Thursday.
      auto iWeekday = (int) (((iDays % 7) + 7 + 4) % 7);

      ::string str;

      str.format("%s, %02d-%s-%04lld %02d:%02d:%02d GMT", s_pszaWeekday[iWeekday], iDay, s_pszaMonth[iMonth - 1], iYear,
         (int) (iSecondOfDay / 3600), (int) (iSecondOfDay / 60 % 60), (int) (iSecondOfDay % 60));

      return str;

   }


   bool begins(const ::scoped_string & scopedstrPrefix, const ::scoped_string & scopedstr)
   {

      if (scopedstrPrefix.size() <= 0)
      {

         return true;

      }

      if (scopedstr.size() <= 0)
      {

         return false;

      }

      return scoped_view(scopedstr).substr(0, (size_t) scopedstrPrefix.size()) == scoped_view(scopedstrPrefix);

   }


} // namespace http
