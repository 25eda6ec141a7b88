#include "apex/geo/geo.h"

#include "apex/geo/openweather_city.h"
#include "apex/geo/retrieval_age.h"
#include "apex/geo/sun_times.h"
#include "apex/networking/service_address.h"
#include "apex/simpledb/remote_answer.h"
#include "apex/simpledb/thread.h"
#include "veru/memory/hex.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <cstdio>


namespace geo
{


   namespace
   {


      constexpr long long g_iWeatherFreshSeconds = 10;

      // Not a working key: the real one is the "openweather_key" setting.
      constexpr const char * g_pszOpenWeatherKeyPlaceholder = "set-openweather_key";


      ::string application_setting(::platform::application * papplication, const char * pszName)
      {

         auto pproperty = papplication ? papplication->properties().find_property(pszName) : nullptr;

         return pproperty ? pproperty->as_string() : ::string();

      }


      // Only a 2xx answer is the service's: an error page is no weather.
      bool get_service_answer(::particle * pparticle, const ::string & strUrl, ::string & strAnswer)
      {

         auto iStatus = ::simpledb::get_account_service_status(pparticle, strUrl, strAnswer);

         return iStatus >= 200 && iStatus < 300;

      }


      ::string decimal(long long iCityId)
      {

         char sz[24];

         std::snprintf(sz, sizeof(sz), "%llu", (unsigned long long) iCityId);

         return sz;

      }


      // The forwarding service's form: letters, digits, "-", "." and "_" kept, a blank as
      // "+", every other byte "%XX".
      ::string forward_encode(const ::string & str)
      {

         ::string strEncoded;

         for (auto ch : str)
         {

            auto b = (unsigned char) ch;

            if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_')
            {

               strEncoded.append(&ch, 1);

               continue;

            }

            if (b == ' ')
            {

               strEncoded.append("+");

               continue;

            }

            char sz[3] = { '%', ::hex::upper_digit(b >> 4), ::hex::upper_digit(b) };

            strEncoded.append(sz, 3);

         }

         return strEncoded;

      }


   } // namespace


   ::payload geo::get_city_weather(::openweather_city * pcity)
   {

      if (!pcity || pcity->m_iId < 0)
      {

         return ::string();

      }

      try
      {

         {

            ::critical_section_lock lock(&m_pmutexTimeZone);

            auto & entry = m_mapCityWeather[pcity->m_iId];

            if (is_retrieved_within(::veru::time::now().m_iSecond, entry.m_timeRetrieved, g_iWeatherFreshSeconds))
            {

               return entry.m_strValue;

            }

         }

         auto payloadAnswer = fetch_city_weather(pcity);

         ::critical_section_lock lock(&m_pmutexTimeZone);

         auto & entry = m_mapCityWeather[pcity->m_iId];

         entry.m_strValue = payloadAnswer.as_string();

         entry.m_timeRetrieved = ::veru::time::now().m_iSecond;

         return entry.m_strValue;

      }
      catch (...)
      {

         return {};

      }

   }


   // Over HTTPS only (an empty address otherwise): the answer must not be read or altered
   // on the way.
   ::payload geo::fetch_city_weather(::openweather_city * pcity)
   {

      try
      {

         auto strUrl = ::simpledb::account_service_url(m_pcontext, "/account/weather");

         if (strUrl.is_empty())
         {

            return ::string();

         }

         ::property_set set;

         set.set_property("city_id", decimal(pcity->m_iId));

         return call_api(strUrl, set);

      }
      catch (...)
      {

         return ::string();

      }

   }


   bool geo::get_sunrise_sunset(const ::scoped_string & scopedstrCountry, const ::scoped_string & scopedstrCity, int & iSunrise, int & iSunset)
   {

      // Always with the separator: an empty country finds no city.
      auto pcity = find_openweather_city(::string(scopedstrCity) + ", " + ::string(scopedstrCountry));

      if (!pcity)
      {

         return false;

      }

      return openweather_sunrise_sunset(pcity, iSunrise, iSunset);

   }


   // The forwarding address carries the application key: it is never traced.
   ::string geo::openweather_forward_address(long long iCityId)
   {

      auto strHost = application_setting(m_pcontext, "openweather_service");

      auto strForward = ::simpledb::account_service_url(m_pcontext, "/api/account/openweather");

      if (strHost.is_empty() || strForward.is_empty())
      {

         return {};

      }

      auto strKey = application_setting(m_pcontext, "openweather_key");

      if (strKey.is_empty())
      {

         strKey = g_pszOpenWeatherKeyPlaceholder;

      }

      auto strRequest = "http://" + strHost + "/data/2.5/weather?atom=" + decimal(iCityId) + "&APPID=" + strKey;

      return strForward + "?request=" + forward_encode(strRequest);

   }


   bool geo::openweather_sunrise_sunset(::openweather_city * pcity, int & iSunrise, int & iSunset)
   {

      if (!pcity)
      {

         return false;

      }

      double dOffset = -1000.0;

      get_city_time_zone_name(pcity, dOffset);

      // An unknown zone would shift the times by -1000 hours and still look like an answer.
      if (!is_usable_zone_offset(dOffset))
      {

         return false;

      }

      auto iOffset = (int) (dOffset * 3600.0);

      auto strUrl = openweather_forward_address(pcity->m_iId);

      ::string strAnswer;

      if (strUrl.is_empty() || !get_service_answer(this, strUrl, strAnswer))
      {

         return false;

      }

      ::posix_time timeSunrise = 0;

      ::posix_time timeSunset = 0;

      if (!read_sun_times(strAnswer, timeSunrise, timeSunset))
      {

         return false;

      }

      iSunrise = seconds_of_local_day(timeSunrise, iOffset);

      iSunset = seconds_of_local_day(timeSunset, iOffset);

      trace_information_format("sunrise:%s\n", ::format_posix_time("%Y-%m-%d %H:%M:%S", timeSunrise, iOffset).c_str());

      trace_information_format("sunset:%s\n", ::format_posix_time("%Y-%m-%d %H:%M:%S", timeSunset, iOffset).c_str());

      return true;

   }


} // namespace geo
