#include "apex/geo/city_list_file.h"
#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/stream/binary_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>


// "weather.bin" is outside input: a damaged file is read as far as it goes, never trusted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::string_array straCity;
   ::string_array straCityLo;
   ::numeric_array < long long > iaId;
   ::numeric_array < double > daLon;
   ::numeric_array < double > daLat;
   ::geo::city_list_columns columns{ straCity, straCityLo, iaId, daLon, daLat };

   try
   {

      ::geo::read_city_list(columns, ::block(pData, (memsize) iSize));

   }
   catch (const ::exception &)
   {

      return 0;

   }

   // What was read writes and reads back whole.
   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   ::binary_stream stream(pfile);

   ::geo::write_city_list(stream, columns);

   ::string_array straCity2;
   ::string_array straCityLo2;
   ::numeric_array < long long > iaId2;
   ::numeric_array < double > daLon2;
   ::numeric_array < double > daLat2;

   ::geo::read_city_list({ straCity2, straCityLo2, iaId2, daLon2, daLat2 }, ::block(pfile->m_pmemory->data(), pfile->m_pmemory->size()));

   if (straCity2.get_count() != straCity.get_count() || daLat2.get_count() != daLat.get_count())
   {

      std::abort();

   }

   return 0;

}
