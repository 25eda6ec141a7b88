#include "apex/geo/time_zone_file.h"

#include "veru/stream/binary_stream.h"


namespace
{


   bool read_time_zone_int64(::binary_stream & stream, long long & i)
   {

      return stream.read_bytes(&i, 8) == 8;

   }


   bool read_time_zone_double(::binary_stream & stream, double & d)
   {

      return stream.read_bytes(&d, 8) == 8;

   }


   // Name, offset and retrieval time: the part both files share.
   bool read_time_zone_value(::binary_stream & stream, ::datetime::time_zone & timezone)
   {

      stream.read_string(timezone.m_strZone);

      return !stream.is_failed() && read_time_zone_double(stream, timezone.m_dZoneOffset) && read_time_zone_int64(stream, timezone.m_timeRetrieved);

   }


   void write_time_zone_value(::binary_stream & stream, const ::datetime::time_zone & timezone)
   {

      stream.write_string(timezone.m_strZone);

      stream.write_double(timezone.m_dZoneOffset);

      stream.write_int64(timezone.m_timeRetrieved);

   }


   // Reads the longitudes of one latitude; false once the stream failed.
   bool read_longitude_time_zones(::binary_stream & stream, ::geo::longitude_time_zone_map & map)
   {

      long long iCount = 0;

      if (!read_time_zone_int64(stream, iCount))
      {

         return false;

      }

      for (long long i = 0; i < iCount; i++)
      {

         double dLongitude = 0.0;

         if (!read_time_zone_double(stream, dLongitude))
         {

            return false;

         }

         if (!read_time_zone_value(stream, map[dLongitude]))
         {

            map.erase_key(dLongitude);

            return false;

         }

      }

      return true;

   }


} // namespace


namespace geo
{


   void read_city_time_zones(::binary_stream & stream, city_time_zone_map & map)
   {

      long long iCount = 0;

      if (!read_time_zone_int64(stream, iCount))
      {

         return;

      }

      for (long long i = 0; i < iCount; i++)
      {

         long long iCityId = 0;

         if (!read_time_zone_int64(stream, iCityId))
         {

            return;

         }

         if (!read_time_zone_value(stream, map[iCityId]))
         {

            map.erase_key(iCityId);

            return;

         }

      }

   }


   void write_city_time_zones(::binary_stream & stream, const city_time_zone_map & map)
   {

      stream.write_int64(map.get_count());

      for (auto & pair : map)
      {

         stream.write_int64(pair.m_key);

         write_time_zone_value(stream, pair.m_value);

      }

   }


   void read_locality_time_zones(::binary_stream & stream, locality_time_zone_map & map)
   {

      long long iCount = 0;

      if (!read_time_zone_int64(stream, iCount))
      {

         return;

      }

      for (long long i = 0; i < iCount; i++)
      {

         double dLatitude = 0.0;

         if (!read_time_zone_double(stream, dLatitude) || !read_longitude_time_zones(stream, map[dLatitude]))
         {

            return;

         }

      }

   }


   void write_locality_time_zones(::binary_stream & stream, const locality_time_zone_map & map)
   {

      stream.write_int64(map.get_count());

      for (auto & pair : map)
      {

         stream.write_double(pair.m_key);

         stream.write_int64(pair.m_value.get_count());

         for (auto & pairLongitude : pair.m_value)
         {

            stream.write_double(pairLongitude.m_key);

            write_time_zone_value(stream, pairLongitude.m_value);

         }

      }

   }


} // namespace geo
