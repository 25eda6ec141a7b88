#pragma once


#include "veru/string/string.h"

#include <string>
#include <vector>


namespace user
{


   // Character steps of the edit control over UTF-8 that may be malformed: a lead byte starts
   // a sequence only when all the continuation bytes it announces follow (0x80 to 0xBF);
   // otherwise it is one byte, as it is counted when the text is decoded.

   // Bytes of the character at p (iRemaining > 0 bytes available).
   long long plain_edit_character_length(const char * p, long long iRemaining);

   // Bytes of the character after the caret: CR LF is one character.
   long long plain_edit_next_character_length(const char * p, long long iRemaining);

   // Bytes of the last character of [pBegin, pEnd): CR LF is one character; 0 when empty.
   long long plain_edit_previous_character_length(const char * pBegin, const char * pEnd);

   // Bytes of the last character of [pBegin, pEnd) with CR and LF each a character of their
   // own; 0 when empty.
   long long plain_edit_previous_code_point_length(const char * pBegin, const char * pEnd);

   // The byte offset that a count of UTF-16 units from the start stands for: a character
   // outside the basic plane is two units, any other character (a malformed byte included)
   // one. Clamped into [0, size].
   long long plain_edit_utf16_units_to_bytes(const std::string & str, long long iUnits);

   // Every tab becomes the spaces up to the next multiple of the tab width (in characters
   // from the line's start, at least one); iaSpaces receives each tab's count.
   ::string plain_edit_expand_tabs(const ::string & str, unsigned int iTabWidth, std::vector < long long > & iaSpaces);


} // namespace user
