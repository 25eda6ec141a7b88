#include "veru/text/utf8_to_utf16.h"

#include "veru/string/range.h"
#include "veru/text/utf8_sequence.h"


namespace
{


   int utf16_units_of(unsigned int uCodePoint)
   {

      return uCodePoint >= 0x10000 ? 2 : 1;

   }


   // Calls functor(sequence) for each character until the count or a NUL ends the text.
   template < typename FUNCTOR >
   void for_each_utf8_sequence(const char * p, long long iCount, FUNCTOR functor)
   {

      while (iCount != 0 && *p != '\0')
      {

         auto uch = (unsigned char) *p;

         // ASCII, most of any text, needs no decoding.
         utf8_sequence sequence = uch < 0x80 ? utf8_sequence{ uch, 1, e_utf8_sequence_character } : decode_utf8_sequence(p, iCount);

         functor(sequence);

         p += sequence.m_iLength;

         if (iCount > 0)
         {

            iCount -= sequence.m_iLength;

         }

      }

   }


} // namespace


long long utf8_to_utf16_length(const char * p, long long iCount)
{

   if (is_null_address(p))
   {

      return 0;

   }

   long long iUnits = 0;

   for_each_utf8_sequence(p, iCount, [&iUnits](const utf8_sequence & sequence)
   {

      iUnits += utf16_units_of(sequence.m_uCodePoint);

   });

   return iUnits;

}


long long utf8_to_utf16(wd16_character * pDestination, const char * p, long long iCount)
{

   if (is_null_address(p))
   {

      *pDestination = 0;

      return 0;

   }

   wd16_character * pTarget = pDestination;

   bool bNotUnicode = false;

   for_each_utf8_sequence(p, iCount, [&](const utf8_sequence & sequence)
   {

      if (sequence.m_esequence == e_utf8_sequence_not_unicode)
      {

         bNotUnicode = true;

      }

      unsigned int uCodePoint = sequence.m_uCodePoint;

      if (uCodePoint < 0x10000)
      {

         *pTarget++ = (wd16_character) uCodePoint;

         return;

      }

      uCodePoint -= 0x10000;

      *pTarget++ = (wd16_character) (0xD800 + (uCodePoint >> 10));

      *pTarget++ = (wd16_character) (0xDC00 + (uCodePoint & 0x3FF));

   });

   *pTarget = 0;

   return bNotUnicode ? -1 : pTarget - pDestination;

}
