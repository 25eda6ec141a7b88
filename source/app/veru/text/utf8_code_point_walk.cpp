#include "veru/text/utf8_code_point_walk.h"

#include "veru/text/utf8_sequence.h"


namespace
{


   constexpr unsigned int WALK_REPLACEMENT = 0xFFFD;


   // The bytes a lead byte asks for; 1 for bytes that start no longer character.
   int walk_sequence_length(unsigned char uchLead)
   {

      if (uchLead >= 0xC0 && uchLead <= 0xDF)
      {

         return 2;

      }

      if (uchLead >= 0xE0 && uchLead <= 0xEF)
      {

         return 3;

      }

      if (uchLead >= 0xF0 && uchLead <= 0xF7)
      {

         return 4;

      }

      return 1;

   }


} // namespace


int utf8_walk_step(const char * p, const char * pEnd, unsigned int & uCodePoint, int & iLength)
{

   if (p >= pEnd || *p == '\0')
   {

      return -1;

   }

   // The old five- and six-byte forms are no UTF-8: the lead byte alone is one bad character.
   if ((unsigned char) *p >= 0xF8)
   {

      uCodePoint = WALK_REPLACEMENT;

      iLength = 1;

      return 0;

   }

   const int iSequenceLength = walk_sequence_length((unsigned char) *p);

   for (int i = 1; i < iSequenceLength; i++)
   {

      if (p + i >= pEnd || p[i] == '\0')
      {

         return i + 1;

      }

   }

   auto sequence = decode_utf8_sequence(p, pEnd - p);

   iLength = sequence.m_iLength > 0 ? sequence.m_iLength : 1;

   uCodePoint = sequence.m_esequence == e_utf8_sequence_character ? sequence.m_uCodePoint : WALK_REPLACEMENT;

   return 0;

}


::string utf8_premature_end_text(int iPlace)
{

   ::string str;

   str.format("premature end of utf8 encoded string (%d)", iPlace);

   return str;

}
