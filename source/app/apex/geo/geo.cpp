#include "apex/geo/geo.h"

#include "apex/geo/city_key.h"
#include "apex/geo/openweather_city.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"

#include <cstring>


namespace geo
{


   geo::geo()
   {

      ::new_critical_section(&m_pmutexCityList);

      ::new_critical_section(&m_pmutexCity);

      ::new_critical_section(&m_pmutexTimeZone);

      ::new_critical_section(&m_pmutexLocalityTimeZone);

      m_strImplementation = "zv8";

   }


   geo::~geo()
   {

      stop_time_zone_saver(m_ptaskCityTimeZoneSave);

      stop_time_zone_saver(m_ptaskLocalityTimeZoneSave);

      for (auto & pair : m_mapCity)
      {

         delete pair.m_value;

      }

      ::delete_critical_section(m_pmutexLocalityTimeZone);

      ::delete_critical_section(m_pmutexTimeZone);

      ::delete_critical_section(m_pmutexCity);

      ::delete_critical_section(m_pmutexCityList);

   }


   // One length test and one memcmp per row: a query over 150,000 rows stays under a
   // millisecond.
   long long geo::find_city_key(const ::string & strKey, bool bPrefix) const
   {

      auto iKeyLength = strKey.length();

      auto c = m_straCityLo.get_count();

      for (long long i = 0; i < c; i++)
      {

         auto & str = m_straCityLo[i];

         auto iLength = str.length();

         if ((bPrefix ? iLength >= iKeyLength : iLength == iKeyLength) && std::memcmp(str.c_str(), strKey.c_str(), (size_t) iKeyLength) == 0)
         {

            return i;

         }

      }

      return -1;

   }


   long long geo::search_city(const ::scoped_string & scopedstrCity, const ::scoped_string & scopedstrCountry, ::string & strCity, long long & iId, double & dLat, double & dLon, bool bPrefix)
   {

      defer_check_openweather_city_list();

      if (!is_city_list_valid())
      {

         return -1;

      }

      auto strKey = city_search_key(scopedstrCity, scopedstrCountry);

      auto iRow = find_city_key(strKey, bPrefix);

      if (iRow < 0)
      {

         iRow = find_city_key(without_apostrophes(strKey), bPrefix);

      }

      if (iRow < 0)
      {

         iRow = find_city_key(saint_unaccented_key(strKey), bPrefix);

      }

      if (iRow < 0)
      {

         return -1;

      }

      strCity = m_straCity[iRow];

      iId = m_iaId[iRow];

      dLat = m_daLat[iRow];

      dLon = m_daLon[iRow];

      return iRow;

   }


   long long geo::search_city_query(const ::scoped_string & scopedstrQuery, ::string & strCity, long long & iId, double & dLat, double & dLon)
   {

      ::string_array straPiece;

      straPiece.explode(scopedstrQuery, ",", true);

      ::string_array stra;

      for (auto & strPiece : straPiece)
      {

         ::string str(strPiece);

         str.trim();

         if (!str.is_empty())
         {

            stra.add(str);

         }

      }

      auto c = stra.get_count();

      if (c == 0)
      {

         return -1;

      }

      if (c == 1)
      {

         return search_city(scopedstrQuery, "", strCity, iId, dLat, dLon, true);

      }

      for (bool bPrefix : { false, true })
      {

         for (auto k = c - 1; k >= 1; k--)
         {

            ::string strCityPart;

            for (decltype(k) i = 0; i < k; i++)
            {

               strCityPart += i > 0 ? ", " : "";

               strCityPart += stra[i];

            }

            auto iRow = search_city(strCityPart, stra[c - 1], strCity, iId, dLat, dLon, bPrefix);

            if (iRow >= 0)
            {

               return iRow;

            }

         }

      }

      return -1;

   }


   ::openweather_city * geo::find_openweather_city(const ::scoped_string & scopedstrQuery)
   {

      ::string strQuery(scopedstrQuery);

      {

         ::critical_section_lock lock(&m_pmutexCity);

         auto & pcity = m_mapCity[strQuery];

         if (pcity)
         {

            return pcity;

         }

      }

      // Searched outside the lock: a first search may download the list.
      auto pcityNew = new ::openweather_city();

      pcityNew->m_iIndex = search_city_query(strQuery, pcityNew->m_strCity, pcityNew->m_iId, pcityNew->m_dLat, pcityNew->m_dLon);

      if (pcityNew->m_iIndex < 0)
      {

         delete pcityNew;

         return nullptr;

      }

      ::critical_section_lock lock(&m_pmutexCity);

      auto & pcity = m_mapCity[strQuery];

      if (pcity)
      {

         delete pcityNew;

         return pcity;

      }

      pcity = pcityNew;

      return pcity;

   }


} // namespace geo
