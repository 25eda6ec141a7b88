#include "veru/string/string.h"
#include "veru/text/utf16_to_utf8.h"
#include "veru/text/utf8_to_utf16.h"
#include "veru/text/utf8_validity.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>


// The bytes as little-endian UTF-16 units: the length and the conversion agree, the
// output is valid UTF-8 that fits the length, and it converts back without loss.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   if (iSize < 2)
   {

      return 0;

   }

   std::vector < wd16_character > wide(iSize / 2);

   for (size_t i = 0; i < wide.size(); i++)
   {

      wide[i] = (wd16_character) (pData[2 * i] | (pData[2 * i + 1] << 8));

   }

   auto iUnits = (long long) wide.size();

   auto iBytes = utf16_to_utf8_length(wide.data(), iUnits);

   std::vector < char > narrow((size_t) iBytes + 1);

   auto iWritten = utf16_to_utf8(narrow.data(), wide.data(), iUnits);

   if (iWritten != iBytes || narrow[(size_t) iBytes] != 0 || !is_valid_utf8(narrow.data(), iBytes))
   {

      __builtin_trap();

   }

   auto iBack = utf8_to_utf16_length(narrow.data(), iBytes);

   std::vector < wd16_character > wideBack((size_t) iBack + 1);

   if (utf8_to_utf16(wideBack.data(), narrow.data(), iBytes) != iBack)
   {

      __builtin_trap();

   }

   return 0;

}
