#include "veru/unicode/code_point.h"

#include "veru/string/string.h"
#include "veru/string/utf_conversion.h"


namespace
{


   constexpr unsigned int LAST_CODE_POINT = 0x10FFFF;


   // Bytes of the encodable prefix of the text.
   long long utf32_prefix_utf8_length(const char32_t * pwsz)
   {

      long long iBytes = 0;

      for (; *pwsz != 0 && (unsigned int) *pwsz <= LAST_CODE_POINT; pwsz++)
      {

         iBytes += unicode_utf8_length((unsigned int) *pwsz);

      }

      return iBytes;

   }


} // namespace


int unicode_char_to_utf8(char * pszDestination, unsigned int uCodePoint)
{

   return unicode_to_utf8(pszDestination, uCodePoint);

}


long long utf32_to_utf8(char * pszDestination, const char32_t * pwsz)
{

   char * pszTarget = pszDestination;

   for (; *pwsz != 0 && (unsigned int) *pwsz <= LAST_CODE_POINT; pwsz++)
   {

      pszTarget += unicode_to_utf8(pszTarget, (unsigned int) *pwsz);

   }

   *pszTarget = '\0';

   return pszTarget - pszDestination;

}


::string string_from_utf32(const char32_t * pwsz)
{

   ::string str;

   if (is_null_address(pwsz))
   {

      return str;

   }

   // Counted first, then the block is made and filled.
   auto iLength = utf32_prefix_utf8_length(pwsz);

   auto psz = str.get_buffer(iLength);

   utf32_to_utf8(psz, pwsz);

   return str;

}
