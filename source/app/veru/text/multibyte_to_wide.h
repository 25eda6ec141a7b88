#pragma once


#include "veru/string/string_fwd.h"


namespace operating_system
{


   // The platform's code page converter, shaped like MultiByteToWideChar with
   // flags 0: with no destination (or room 0) it measures; it returns the
   // units written or needed, 0 on failure or for empty input. Code pages at
   // least 65001 (UTF-8) and 1252 are known on every platform.
   int multibyte_to_wide(unsigned int uCodePage, const char * p, int iByteCount, wd16_character * pDestination, int iDestinationUnits);


} // namespace operating_system
