#pragma once


#include "apex/api/api_client.h"
#include "veru/collection/numeric_array.h"
#include "apex/geo/string_timeout.h"
#include "apex/geo/time_zone_file.h"
#include "veru/collection/pair_map.h"
#include "veru/department/department.h"
#include "veru/string_array/string_array.h"


struct critical_section;
class task;
class openweather_city;
class payload;
namespace file { class path; }


namespace geo
{


   // The geographic department: the world city list, downloaded once and cached in
   // "weather.bin", searched by city and country; and the fixed time-zone tables. Zones and
   // weather are asked of the account service through its API client ("zv8").
   class geo :
      virtual public ::veru::department,
      public ::api_client
   {
   public:


      // The department's locks are the heap's re-entrant critical sections: its maps are read
      // and changed from any thread.
      bool m_bCheckingCityList = false;
      ::critical_section * m_pmutexCityList = nullptr;
      ::string_array m_straCityLo;
      ::string_array m_straCity;
      ::numeric_array < long long > m_iaId;
      ::numeric_array < double > m_daLon;
      ::numeric_array < double > m_daLat;
      // Shared by every caller: looked up and filled under m_pmutexCity.
      ::pair_map < ::string, ::openweather_city * > m_mapCity;
      ::critical_section * m_pmutexCity = nullptr;
      // The weather of a city identifier, kept in memory only; looked up under m_pmutexTimeZone.
      ::pair_map < long long, ::string_timeout > m_mapCityWeather;
      ::critical_section * m_pmutexTimeZone = nullptr;
      // Zones by city identifier and by rounded coordinates; both maps are read and changed
      // under m_pmutexTimeZone, their files kept in the per-user data folder.
      ::geo::city_time_zone_map m_mapCityTimeZone;
      ::geo::locality_time_zone_map m_mapLocalityTimeZone;
      // Set by the first load, under m_pmutexTimeZone (city) and m_pmutexLocalityTimeZone.
      bool m_bCityTimeZoneLoaded = false;
      bool m_bLocalityTimeZoneLoaded = false;
      bool m_bCityTimeZoneModified = false;
      bool m_bLocalityTimeZoneModified = false;
      ::pointer < ::task > m_ptaskCityTimeZoneSave;
      ::pointer < ::task > m_ptaskLocalityTimeZoneSave;
      // The locality file; taken before m_pmutexTimeZone when both are needed.
      ::critical_section * m_pmutexLocalityTimeZone = nullptr;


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
      virtual ::string get_city_time_zone_name(::openweather_city * pcity, double & dOffset);
      virtual ::datetime::time_zone get_locality_time_zone(double dLatitude, double dLongitude);
      virtual ::datetime::time_zone get_city_time_zone(::openweather_city * pcity);
      // The account service's zone of rounded coordinates; never throws.
      virtual ::datetime::time_zone fetch_time_zone(double dLatitude, double dLongitude);
      virtual ::datetime::time_zone get_city_locality_time_zone(::openweather_city * pcity);
      virtual void set_city_time_zone_modified();
      virtual void set_locality_time_zone_modified();
      virtual void save_city_time_zone();
      virtual void save_locality_time_zone();


      // The city's weather text, fetched again once 10 s old.
      virtual ::payload get_city_weather(::openweather_city * pcity);
      virtual ::payload fetch_city_weather(::openweather_city * pcity);
      virtual bool get_sunrise_sunset(const ::scoped_string & scopedstrCountry, const ::scoped_string & scopedstrCity, int & iSunrise, int & iSunset);
      // Seconds since local midnight; false when the city's zone is not known.
      virtual bool openweather_sunrise_sunset(::openweather_city * pcity, int & iSunrise, int & iSunset);


      bool is_city_list_valid() const;
      // A file of the per-user data folder; empty while there is none.
      ::file::path per_user_data_path(const char * pszName);
      ::file::path city_list_path();
      ::file::path city_time_zone_path();
      ::file::path locality_time_zone_path();
      ::string city_list_address();
      ::string openweather_forward_address(long long iCityId);


   protected:


      // The saver loop of one cache: saves about a second after each change, until stopped.
      void start_time_zone_saver(::pointer < ::task > & ptaskSaver, bool & bModified, void (geo::*psave)());
      // Asks the saver to stop and waits for it: it works on this department's members.
      void stop_time_zone_saver(::pointer < ::task > & ptaskSaver);
      template < typename READ >
      void read_time_zone_file(const ::file::path & path, READ read);
      template < typename WRITE >
      void write_time_zone_file(const ::file::path & path, bool & bModified, WRITE write);
      void defer_load_city_time_zone();
      void defer_load_locality_time_zone();
      bool load_city_list_cache();
      void download_city_list();
      long long find_city_key(const ::string & strKey, bool bPrefix) const;


   };


} // namespace geo
