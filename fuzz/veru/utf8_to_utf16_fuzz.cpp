#include "veru/string/string.h"
#include "veru/text/utf16_to_utf8.h"
#include "veru/text/utf8_to_utf16.h"
#include "veru/text/utf8_validity.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>


// The length and the conversion agree, the output fits the length, and valid text
// comes back unchanged through UTF-16.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   auto psz = (const char *) pData;

   auto iCount = (long long) iSize;

   auto iUnits = utf8_to_utf16_length(psz, iCount);

   if (iUnits < 0)
   {

      __builtin_trap();

   }

   std::vector < wd16_character > wide((size_t) iUnits + 1);

   auto iWritten = utf8_to_utf16(wide.data(), psz, iCount);

   auto iTextBytes = (long long) (std::find(psz, psz + iSize, '\0') - psz);

   bool bValid = is_valid_utf8(psz, iTextBytes);

   if (wide[(size_t) iUnits] != 0 || (iWritten != iUnits && iWritten != -1) || (bValid && iWritten != iUnits))
   {

      __builtin_trap();

   }

   auto iBytes = utf16_to_utf8_length(wide.data(), iUnits);

   std::vector < char > narrow((size_t) iBytes + 1);

   auto iBack = utf16_to_utf8(narrow.data(), wide.data(), iUnits);

   if (iBack != iBytes || (bValid && (iBack != iTextBytes || __builtin_memcmp(narrow.data(), psz, (size_t) iBack) != 0)))
   {

      __builtin_trap();

   }

   return 0;

}
