#pragma once


#include "veru/collection/numeric_array.h"
#include "apex/geo/string_timeout.h"
#include "veru/collection/pair_map.h"
#include "veru/department/department.h"
#include "veru/string_array/string_array.h"


class mutex;
class openweather_city;
class payload;
namespace file { class path; }


namespace geo
{


   // The geographic department: the world city list, downloaded once and cached in
   // "weather.bin", searched by city and country; and the fixed time-zone tables.
   class geo :
      virtual public ::veru::department
   {
   public:


      bool m_bCheckingCityList = false;
      ::pointer < ::mutex > m_pmutexCityList;
      ::string_array m_straCityLo;
      ::string_array m_straCity;
      ::numeric_array < long long > m_iaId;
      ::numeric_array < double > m_daLon;
      ::numeric_array < double > m_daLat;
      // Shared by every caller: looked up and filled under m_pmutexCity.
      ::pair_map < ::string, ::openweather_city * > m_mapCity;
      ::pointer < ::mutex > m_pmutexCity;
      // The weather of a city identifier, kept in memory only; looked up under m_pmutexTimeZone.
      ::pair_map < long long, ::string_timeout > m_mapCityWeather;
      ::pointer < ::mutex > m_pmutexTimeZone;


      geo();
      ~geo() override;


      virtual void defer_check_openweather_city_list();
      virtual ::openweather_city * find_openweather_city(const ::scoped_string & scopedstrQuery);
      virtual long long search_city(const ::scoped_string & scopedstrCity, const ::scoped_string & scopedstrCountry, ::string & strCity, long long & iId, double & dLat, double & dLon, bool bPrefix);
      virtual long long search_city_query(const ::scoped_string & scopedstrQuery, ::string & strCity, long long & iId, double & dLat, double & dLon);
      virtual ::string country_time_zone(const ::scoped_string & scopedstrCountry);
      virtual ::string utc_offset_text(double dOffset);
      virtual double time_zone_offset(const ::scoped_string & scopedstrZone, const ::scoped_string & scopedstrCountry);


      // The city's zone when a city is given, else the country's default.
      virtual ::string get_time_zone(const ::scoped_string & scopedstrCountry, const ::scoped_string & scopedstrCity, double & dOffset);
      // No zone service is reached yet: every city gives the unknown zone.
      virtual ::string get_city_time_zone_name(::openweather_city * pcity, double & dOffset);


      // The city's weather text, fetched again once 10 s old.
      virtual ::payload get_city_weather(::openweather_city * pcity);
      virtual ::payload fetch_city_weather(::openweather_city * pcity);
      virtual bool get_sunrise_sunset(const ::scoped_string & scopedstrCountry, const ::scoped_string & scopedstrCity, int & iSunrise, int & iSunset);
      // Seconds since local midnight; false when the city's zone is not known.
      virtual bool openweather_sunrise_sunset(::openweather_city * pcity, int & iSunrise, int & iSunset);


      bool is_city_list_valid() const;
      ::file::path city_list_path();
      ::string city_list_address();
      ::string openweather_forward_address(long long iCityId);


   protected:


      bool load_city_list_cache();
      void download_city_list();
      long long find_city_key(const ::string & strKey, bool bPrefix) const;


   };


} // namespace geo
