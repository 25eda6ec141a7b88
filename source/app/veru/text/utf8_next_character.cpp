#include "veru/text/utf8_next_character.h"

#include "veru/exception/throw_exception.h"
#include "veru/string/range.h"
#include "veru/string/string.h"
#include "veru/text/utf8_sequence.h"


namespace
{


   [[noreturn]] void throw_premature_end(int iPosition)
   {

      ::string strMessage;

      strMessage.format("premature end of utf8 encoded string (%d)", iPosition);

      throw_encoding_exception(strMessage);

   }


} // namespace


const char * utf8_next_character(const char * psz)
{

   if (is_null_address(psz))
   {

      return nullptr;

   }

   if (*psz == '\0')
   {

      return psz;

   }

   int iContinuation = utf8_continuation_count((unsigned char) *psz);

   for (int i = 1; i <= iContinuation; i++)
   {

      auto uch = (unsigned char) psz[i];

      if (uch == 0)
      {

         throw_premature_end(i + 1);

      }

      if ((uch & 0xC0) != 0x80)
      {

         return psz + i;

      }

   }

   return psz + 1 + iContinuation;

}
