#include "veru/http/cookie.h"

#include "veru/string/string.h"
#include "veru/task/time.h"

#include <climits>
#include <string_view>


namespace
{


   std::string_view cookie_view(const ::scoped_string & scopedstr)
   {

      return { scopedstr.m_begin, (std::size_t) scopedstr.length() };

   }


   ::string cookie_string(std::string_view view)
   {

      return ::string(view.data(), (long long) view.size());

   }


   ::string cookie_lower(std::string_view view)
   {

      ::string str = cookie_string(view);

      str.make_lower();

      return str;

   }


   bool cookie_blank(char ch)
   {

      return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

   }


   // The part up to the next ';' (or the end), and the rest after that ';'.
   std::string_view cookie_next_part(std::string_view & viewRest, bool & bLast)
   {

      auto iSemicolon = viewRest.find(';');

      bLast = iSemicolon == std::string_view::npos;

      auto viewPart = viewRest.substr(0, iSemicolon);

      viewRest = bLast ? std::string_view() : viewRest.substr(iSemicolon + 1);

      return viewPart;

   }


   void cookie_set_attribute(::http::cookie & cookie, std::string_view viewPart)
   {

      auto iEqual = viewPart.find('=');

      if (iEqual == std::string_view::npos)
      {

         if (viewPart == "secure")
         {

            cookie.m_bSecure = true;

         }

         return;

      }

      auto viewName = viewPart.substr(0, iEqual);

      auto strValue = cookie_string(viewPart.substr(iEqual + 1));

      if (viewName == "expires")
      {

         cookie.m_strExpires = strValue;

      }
      else if (viewName == "domain")
      {

         cookie.m_strDomain = strValue;

      }
      else if (viewName == "path")
      {

         cookie.m_strPath = strValue;

      }

   }


   // Days since 1970-01-01 as a civil date (the proleptic Gregorian calendar), over the whole
   // 64-bit range: the broken-down time keeps the narrow range of the Windows run time.
   void cookie_civil_from_days(long long iDays, long long & iYear, int & iMonth, int & iDay)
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


namespace http
{


   cookie::cookie() = default;


   cookie::~cookie() = default;


   ::string cookie::set_cookie_text() const
   {

      ::string str = m_strName + "=" + m_payloadValue.as_string();

      const struct { const char * pszPrefix; const ::string * pstr; } attributea[] =
      {
         { "; expires=", &m_strExpires },
         { "; path=", &m_strPath },
         { "; domain=", &m_strDomain },
         { "; SameSite=", &m_strSameSite },
      };

      for (auto & attribute : attributea)
      {

         if (attribute.pstr->length() > 0)
         {

            str += attribute.pszPrefix;

            str += *attribute.pstr;

         }

      }

      if (m_bSecure)
      {

         str += "; secure";

      }

      return str;

   }


   cookies::cookies() = default;


   cookies::~cookies() = default;


   ::collection::index cookies::find_cookie(const ::scoped_string & scopedstrName) const
   {

      auto strKey = cookie_lower(cookie_view(scopedstrName));

      for (::collection::index i = 0; i < this->size(); i++)
      {

         auto & pcookie = this->element_at(i);

         if (pcookie && pcookie->m_strKey == strKey)
         {

            return i;

         }

      }

      return -1;

   }


   ::http::cookie & cookies::get_cookie(const ::scoped_string & scopedstrName)
   {

      auto iFound = find_cookie(scopedstrName);

      if (iFound >= 0)
      {

         return *this->element_at(iFound);

      }

      auto pcookie = ::pointer < ::http::cookie >::adopt(new ::http::cookie());

      pcookie->m_strName = cookie_string(cookie_view(scopedstrName));

      pcookie->m_strKey = cookie_lower(cookie_view(scopedstrName));

      this->base_pointer_array::add(pcookie);

      return *pcookie;

   }


   void cookies::add_set_cookie(const ::scoped_string & scopedstrSetCookie)
   {

      auto viewRest = cookie_view(scopedstrSetCookie);

      bool bLast = false;

      auto viewFirst = cookie_next_part(viewRest, bLast);

      auto iEqual = viewFirst.find('=');

      if (iEqual == std::string_view::npos)
      {

         return;

      }

      auto pcookie = ::pointer < ::http::cookie >::adopt(new ::http::cookie());

      pcookie->m_strName = cookie_string(viewFirst.substr(0, iEqual));

      pcookie->m_strKey = cookie_lower(viewFirst.substr(0, iEqual));

      pcookie->m_payloadValue = cookie_string(viewFirst.substr(iEqual + 1));

      while (!bLast)
      {

         while (!viewRest.empty() && viewRest.front() == ' ')
         {

            viewRest.remove_prefix(1);

         }

         cookie_set_attribute(*pcookie, cookie_next_part(viewRest, bLast));

      }

      auto iFound = find_cookie(pcookie->m_strKey);

      if (iFound >= 0)
      {

         this->element_at(iFound) = pcookie;

         return;

      }

      this->base_pointer_array::add(pcookie);

   }


   void cookies::parse_cookie_header(const ::scoped_string & scopedstrCookie)
   {

      auto viewRest = cookie_view(scopedstrCookie);

      while (true)
      {

         while (!viewRest.empty() && cookie_blank(viewRest.front()))
         {

            viewRest.remove_prefix(1);

         }

         if (viewRest.empty())
         {

            return;

         }

         bool bLast = false;

         auto viewPart = cookie_next_part(viewRest, bLast);

         auto iEqual = viewPart.find('=');

         if (iEqual == std::string_view::npos)
         {

            auto strName = cookie_string(viewPart);

            get_cookie(strName).m_payloadValue.reset();

         }
         else
         {

            auto strName = cookie_string(viewPart.substr(0, iEqual));

            get_cookie(strName).m_payloadValue = cookie_string(viewPart.substr(iEqual + 1));

         }

         if (bLast)
         {

            return;

         }

      }

   }


   ::string cookies::cookie_header_text() const
   {

      ::string str;

      for (::collection::index i = 0; i < this->size(); i++)
      {

         auto & pcookie = this->element_at(i);

         if (!pcookie)
         {

            continue;

         }

         str += pcookie->m_strName;

         str += "=";

         str += pcookie->m_payloadValue.as_string();

         str += ";";

      }

      return str;

   }


   void cookies::set_cookie(const ::scoped_string & scopedstrName, const ::payload & payloadValue, const ::veru::time & timeExpiry, const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrDomain, const ::scoped_string & scopedstrSameSite)
   {

      auto & cookie = get_cookie(scopedstrName);

      cookie.m_payloadValue = payloadValue;

      if (timeExpiry.m_iSecond > 0 || (timeExpiry.m_iSecond == 0 && timeExpiry.m_iNanosecond > 0))
      {

         auto iNow = ::veru::time::now().m_iSecond;

         // An expiry past the last second stays at it.
         cookie.m_strExpires = cookie_expires_text(timeExpiry.m_iSecond > LLONG_MAX - iNow ? LLONG_MAX : iNow + timeExpiry.m_iSecond);

      }

      cookie.m_strPath = cookie_string(cookie_view(scopedstrPath));

      cookie.m_strDomain = cookie_string(cookie_view(scopedstrDomain));

      cookie.m_strSameSite = cookie_string(cookie_view(scopedstrSameSite));

      cookie.m_bSecure = false;

   }


   ::string cookie_expires_text(long long iSecond)
   {

      static const char * const s_pszaWeekday[] = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };

      static const char * const s_pszaMonth[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

      // Floor division by the remainder's sign: no step may leave the 64-bit range.
      auto iSecondOfDay = iSecond % 86400;

      auto iDays = iSecond / 86400;

      if (iSecondOfDay < 0)
      {

         iSecondOfDay += 86400;

         iDays--;

      }

      long long iYear = 0;

      int iMonth = 0;

      int iDay = 0;

      cookie_civil_from_days(iDays, iYear, iMonth, iDay);

      // 1970-01-01 was a Thursday.
      auto iWeekday = (int) (((iDays % 7) + 7 + 4) % 7);

      ::string str;

      str.format("%s, %02d-%s-%04lld %02d:%02d:%02d GMT", s_pszaWeekday[iWeekday], iDay, s_pszaMonth[iMonth - 1], iYear,
         (int) (iSecondOfDay / 3600), (int) (iSecondOfDay / 60 % 60), (int) (iSecondOfDay % 60));

      return str;

   }


} // namespace http
