#include "apex/geo/geo.h"

#include "apex/geo/city_key.h"
#include "apex/geo/openweather_city.h"

#include <cmath>
#include <cstdlib>


namespace
{


   struct country_zone_row
   {

      const char * m_pszCountry;
      const char * m_pszZone;

   };


   // "tw" keeps its "cst": the offset table reads it as China Standard Time for "tw" too.
   const country_zone_row g_countryzonerowa[] =
   {
      { "br", "brt" }, { "ua", "eest" }, { "us", "pdt" }, { "jp", "jst" }, { "de", "cest" },
      { "fr", "cest" }, { "es", "cest" }, { "it", "cest" }, { "ar", "art" }, { "cl", "clst" },
      { "uk", "bst" }, { "nl", "cest" }, { "cn", "cst" }, { "tw", "cst" }, { "ru", "msk" },
      { "pl", "cest" }, { "am", "amt" }, { "dk", "cest" }, { "se", "cest" }, { "fi", "eest" },
      { "no", "cest" }, { "be", "cest" }, { "at", "cest" }, { "lu", "cest" }, { "li", "cest" },
      { "ch", "cest" }, { "au", "aest" }, { "nz", "nzst" }, { "kr", "kst" }, { "ph", "pht" },
      { "my", "myt" }, { "hk", "hkt" }, { "vn", "ict" }, { "in", "ist" }, { "ca", "adt" },
      { "bg", "eet" }, { "pt", "west" },
   };


   struct zone_offset_row
   {

      const char * m_pszZone;
      double m_dOffset;

   };


   const zone_offset_row g_zoneoffsetrowa[] =
   {
      { "msk", 3 }, { "brt", -3 }, { "cet", 1 }, { "cest", 2 }, { "eet", 2 }, { "eest", 3 },
      { "pdt", -7 }, { "est", -5 }, { "edt", -4 }, { "mst", -7 }, { "mdt", -6 }, { "jst", 9 },
      { "west", 1 }, { "art", -3 }, { "clst", -3 }, { "bst", 1 }, { "cdt", -5 }, { "amt", 4 },
      { "aest", 10 }, { "nzst", 12 }, { "kst", 9 }, { "pht", 8 }, { "myt", 8 }, { "hkt", 8 },
      { "ict", 7 }, { "utc", 0 }, { "alphatime", -2 }, { "ist", 5.5 }, { "adt", -3 }, { "brst", -2 },
   };


   // A text of blanks and a number ("+5:30", " -3") gives the number; anything else false.
   bool offset_of_number_text(const ::string & str, double & dOffset)
   {

      ::string strCompact;

      for (auto p = str.begin(); p < str.end(); p++)
      {

         if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
         {

            strCompact += *p;

         }

      }

      auto psz = strCompact.c_str();

      bool bSign = *psz == '+' || *psz == '-';

      if (!(psz[bSign ? 1 : 0] >= '0' && psz[bSign ? 1 : 0] <= '9'))
      {

         return false;

      }

      dOffset = std::strtod(psz, nullptr);

      return true;

   }


   ::string whole_hours_text(double dOffset)
   {

      ::string str;

      auto iHours = (long long) std::fabs(dOffset);

      // The sign stays with offsets under an hour: -0.5 is "-0:30", not "0:30".
      if (dOffset < 0)
      {

         str.format("-%lld", iHours);

      }
      else if (iHours > 0)
      {

         str.format("+%lld", iHours);

      }
      else
      {

         str = "0";

      }

      return str;

   }


} // namespace


namespace geo
{


   ::string geo::country_time_zone(const ::scoped_string & scopedstrCountry)
   {

      ::string strCountry(scopedstrCountry);

      for (auto & row : g_countryzonerowa)
      {

         if (strCountry == row.m_pszCountry)
         {

            return row.m_pszZone;

         }

      }

      return "utc";

   }


   ::string geo::utc_offset_text(double dOffset)
   {

      if (dOffset == 1000000.0)
      {

         return {};

      }

      if (dOffset == 0.0)
      {

         return "UTC";

      }

      ::string str;

      // Written so that NaN counts as out of range too.
      if (!(dOffset >= -12.0 && dOffset <= 14.0))
      {

         str.format(dOffset > 0.0 ? "(+%f : invalid UTC?)" : "(%f : invalid UTC?)", dOffset);

         return str;

      }

      str = "UTC " + whole_hours_text(dOffset);

      auto dAbsolute = std::fabs(dOffset);

      auto dFraction = dAbsolute - std::floor(dAbsolute);

      if (dFraction > 0.0)
      {

         str.append_format(":%02d", (int) (dFraction * 60.0));

      }

      return str;

   }


   double geo::time_zone_offset(const ::scoped_string & scopedstrZone, const ::scoped_string & scopedstrCountry)
   {

      auto strZone = ascii_lowered(scopedstrZone);

      auto strCountry = ascii_lowered(scopedstrCountry);

      if (strZone == "cst")
      {

         // Taiwan shares China's offset, not the US Central one.
         return strCountry == "cn" || strCountry == "tw" ? 8.0 : -6.0;

      }

      for (auto & row : g_zoneoffsetrowa)
      {

         if (strZone == row.m_pszZone)
         {

            return row.m_dOffset;

         }

      }

      double dOffset = 0.0;

      if (offset_of_number_text(strZone, dOffset))
      {

         return dOffset;

      }

      if (strCountry == "br")
      {

         return -3.0;

      }

      if (offset_of_number_text(strCountry, dOffset))
      {

         return dOffset;

      }

      trace_information_format("(2) ERROR !! Missing timezone offset information for \"%s\" - \"%s\"", strZone.c_str(), strCountry.c_str());

      return 0.0;

   }


   ::string geo::get_time_zone(const ::scoped_string & scopedstrCountry, const ::scoped_string & scopedstrCity, double & dOffset)
   {

      ::string strCountry(scopedstrCountry);

      ::string strCity(scopedstrCity);

      if (strCity.is_empty())
      {

         auto strZone = country_time_zone(strCountry);

         dOffset = time_zone_offset(strZone, strCountry);

         return strZone;

      }

      auto strQuery = strCountry.is_empty() ? strCity : strCity + ", " + strCountry;

      return get_city_time_zone_name(find_openweather_city(strQuery), dOffset);

   }


} // namespace geo
