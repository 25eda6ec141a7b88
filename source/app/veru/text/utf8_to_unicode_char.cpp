#include "veru/text/utf8_to_unicode_char.h"

#include "veru/string/range.h"
#include "veru/text/utf8_sequence.h"


unsigned int utf8_offset(int iContinuation)
{

   static const unsigned int s_uaOffset[] = { 0, 0x3080, 0xE2080, 0x3C82080, 0xFA082080, 0x82082080 };

   if (iContinuation < 0 || iContinuation > 5)
   {

      return 0xFFFFFFFF;

   }

   return s_uaOffset[iContinuation];

}


unsigned int utf8_to_unicode_char(const char * psz, int * piCount)
{

   int iCount = 0;

   unsigned int uValue = 0;

   if (!::is_null_address(psz) && *psz != 0)
   {

      auto puch = (const unsigned char *) psz;

      int iContinuation = ::utf8_continuation_count(puch[0]);

      uValue = puch[iCount++];

      for (int i = 0; i < iContinuation; i++)
      {

         auto uch = puch[iCount++];

         if (uch == 0)
         {

            if (piCount)
            {

               *piCount = iCount;

            }

            return 0xFFFFFFFF;

         }

         uValue = (uValue << 6) + uch;

      }

      uValue -= utf8_offset(iContinuation);

   }

   if (piCount)
   {

      *piCount = iCount;

   }

   return uValue;

}
