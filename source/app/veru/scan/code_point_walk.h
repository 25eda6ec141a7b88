#pragma once


#include "veru/string/utf_conversion.h"
#include "veru/text/utf8_sequence.h"


// One character of bounded UTF-8 text: U+FFFD for bytes that do not decode,
// always at least one byte.
inline code_point_step step_utf8_code_point(const char * p, const char * pEnd)
{
   utf8_sequence sequence = decode_utf8_sequence(p, pEnd - p);
   int iUnits = sequence.m_iLength > 0 ? sequence.m_iLength : 1;
   if (sequence.m_esequence != e_utf8_sequence_character)
   {
      return { 0xFFFDu, iUnits };
   }
   return { sequence.m_uCodePoint, iUnits };
}
