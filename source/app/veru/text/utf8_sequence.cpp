#include "veru/text/utf8_sequence.h"


namespace
{


   // Smallest value each sequence length may carry; anything below is an
   // overlong form, the classic way to smuggle "/" or "." past a check.
   constexpr unsigned int g_uaMinimum[6] = { 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000 };


   bool is_continuation_byte(unsigned char uch)
   {

      return (uch & 0xC0) == 0x80;

   }


   utf8_sequence invalid_lead()
   {

      return { 0xFFFD, 1, e_utf8_sequence_invalid };

   }


} // namespace


int utf8_continuation_count(unsigned char uchLead)
{

   if (uchLead < 0xC0)
   {

      return 0;

   }

   if (uchLead < 0xE0)
   {

      return 1;

   }

   if (uchLead < 0xF0)
   {

      return 2;

   }

   if (uchLead < 0xF8)
   {

      return 3;

   }

   return uchLead < 0xFC ? 4 : 5;

}


utf8_sequence decode_utf8_sequence(const char * p, long long iRemaining)
{

   auto uchLead = (unsigned char) p[0];

   if (uchLead < 0x80)
   {

      return { uchLead, 1, e_utf8_sequence_character };

   }

   if (uchLead < 0xC0 || uchLead >= 0xFE)
   {

      return invalid_lead();

   }

   int iContinuation = utf8_continuation_count(uchLead);

   if (iRemaining >= 0 && iRemaining <= iContinuation)
   {

      return invalid_lead();

   }

   // The lead keeps 6 - k payload bits for k continuation bytes.
   unsigned int uValue = uchLead & (0x3Fu >> iContinuation);

   for (int i = 1; i <= iContinuation; i++)
   {

      auto uch = (unsigned char) p[i];

      if (!is_continuation_byte(uch))
      {

         return invalid_lead();

      }

      uValue = (uValue << 6) | (uch & 0x3Fu);

   }

   if (uValue < g_uaMinimum[iContinuation])
   {

      return invalid_lead();

   }

   if (uValue > 0x10FFFF || (uValue >= 0xD800 && uValue <= 0xDFFF))
   {

      return { 0xFFFD, iContinuation + 1, e_utf8_sequence_not_unicode };

   }

   return { uValue, iContinuation + 1, e_utf8_sequence_character };

}
