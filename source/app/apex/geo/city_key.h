#pragma once


#include "veru/string/string.h"


namespace geo
{


   // The lower-cased "city, country" key of a search, after the fixed rewrites of a city.
   ::string city_search_key(const ::scoped_string & scopedstrCity, const ::scoped_string & scopedstrCountry);

   ::string without_apostrophes(const ::scoped_string & scopedstrKey);

   // "st." spelt "saint", then the accents removed.
   ::string saint_unaccented_key(const ::scoped_string & scopedstrKey);

   // ASCII A-Z to a-z; other bytes unchanged.
   ::string ascii_lowered(const ::scoped_string & scopedstr);


} // namespace geo
