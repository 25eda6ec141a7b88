#pragma once


#include "veru/collection/numeric_array.h"
#include "veru/string_array/string_array.h"


class block;
class binary_stream;


namespace geo
{


   // The five columns of the world city list, as "weather.bin" holds them.
   struct city_list_columns
   {

      ::string_array & m_straCity;
      ::string_array & m_straCityLo;
      ::numeric_array < long long > & m_iaId;
      ::numeric_array < double > & m_daLon;
      ::numeric_array < double > & m_daLat;

   };


   // Reads the columns in file order: a column whose count is more than the bytes left is
   // damage (the file is outside input), so reading stops there; a short read cuts the
   // column to the elements read.
   void read_city_list(const city_list_columns & columns, const ::block & block);

   void write_city_list(::binary_stream & stream, const city_list_columns & columns);


} // namespace geo
