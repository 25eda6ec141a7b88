#include "veru/write_text/character_map.h"

#include <cstddef>
#include <cstdint>


// Font files are read as they come: whatever the bytes, the ranges stay in order and apart,
// and every listed character answers as listed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::write_text::character_map charactermap;

   const bool bLoaded = charactermap.load(pData, (long long) iSize);

   if (bLoaded == charactermap.is_empty())
   {

      __builtin_trap();

   }

   unsigned int uAfter = 0;

   for (size_t i = 0; i < charactermap.m_rangea.size(); i++)
   {

      auto & range = charactermap.m_rangea[i];

      if (range.first > range.second || (i > 0 && range.first <= uAfter) || !charactermap.has(range.first) || !charactermap.has(range.second))
      {

         __builtin_trap();

      }

      uAfter = range.second + 1;

   }

   return 0;

}
