#pragma once


#include "apex/geo/time_zone.h"
#include "veru/collection/pair_map.h"


class binary_stream;


namespace geo
{


   using city_time_zone_map = ::pair_map < long long, ::datetime::time_zone >;
   using longitude_time_zone_map = ::pair_map < double, ::datetime::time_zone >;
   using locality_time_zone_map = ::pair_map < double, longitude_time_zone_map >;


   // The zone cache files: little-endian, no header. A file cut short (or damaged) keeps the
   // entries read before the damage; the entry being read when the stream failed is dropped.
   void read_city_time_zones(::binary_stream & stream, city_time_zone_map & map);
   void write_city_time_zones(::binary_stream & stream, const city_time_zone_map & map);
   void read_locality_time_zones(::binary_stream & stream, locality_time_zone_map & map);
   void write_locality_time_zones(::binary_stream & stream, const locality_time_zone_map & map);


} // namespace geo
