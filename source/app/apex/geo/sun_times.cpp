#include "apex/geo/sun_times.h"

#include "veru/exception/exception.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"


namespace geo
{


   namespace
   {


      ::posix_time time_of(const ::property_set & set, const char * pszName)
      {

         auto pproperty = set.find_property(pszName);

         return pproperty ? pproperty->as_int64() : 0;

      }


   } // namespace


   bool read_sun_times(const ::scoped_string & scopedstrAnswer, ::posix_time & timeSunrise, ::posix_time & timeSunset)
   {

      ::property_set set;

      try
      {

         set.parse_json(scopedstrAnswer);

      }
      catch (const ::exception &)
      {

         return false;

      }

      ::property_set setSys;

      if (auto pproperty = set.find_property("sys"))
      {

         setSys = pproperty->get_property_set();

      }

      timeSunrise = time_of(setSys, "sunrise");

      timeSunset = time_of(setSys, "sunset");

      return true;

   }


   bool is_usable_zone_offset(double dOffset)
   {

      return dOffset > -25.0 && dOffset < 25.0;

   }


   int seconds_of_local_day(::posix_time time, int iOffsetSeconds)
   {

      constexpr long long iDay = 86'400;

      // Reduced first: an outside time near the 64-bit bounds must not overflow.
      return (int) ((time % iDay + iOffsetSeconds % iDay + 2 * iDay) % iDay);

   }


} // namespace geo
