#include "veru/text/multibyte_to_wide.h"

#include <windows.h>


namespace operating_system
{


   int multibyte_to_wide(unsigned int uCodePage, const char * p, int iByteCount, wd16_character * pDestination, int iDestinationUnits)
   {

      if (iByteCount <= 0)
      {

         return 0;

      }

      return ::MultiByteToWideChar(uCodePage, 0, p, iByteCount, pDestination, pDestination ? iDestinationUnits : 0);

   }


} // namespace operating_system
