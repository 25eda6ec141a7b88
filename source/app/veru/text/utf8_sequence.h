#pragma once


// What one step over UTF-8 text found. Every reader of UTF-8 in the layer
// decides through this one strict step, so the length functions, the
// converters and the validity check never disagree about a byte.
enum enum_utf8_sequence : int
{
   // A well-formed character (code point 0 for a NUL byte).
   e_utf8_sequence_character,
   // A stray or cut sequence, an overlong form or a bad continuation byte:
   // the lead byte alone is consumed.
   e_utf8_sequence_invalid,
   // A well-formed sequence for a surrogate or for a value above 0x10FFFF:
   // the whole sequence is consumed, UTF-16 cannot carry it.
   e_utf8_sequence_not_unicode,
};


struct utf8_sequence
{

   unsigned int            m_uCodePoint;
   int                     m_iLength;
   enum_utf8_sequence      m_esequence;

};


// Continuation bytes announced by a lead byte (0 for ASCII and for stray
// continuation bytes; up to 5 for the old five- and six-byte forms).
int utf8_continuation_count(unsigned char uchLead);


// One step at p with iRemaining bytes available (negative: bounded by the NUL
// only). iRemaining must not be 0.
utf8_sequence decode_utf8_sequence(const char * p, long long iRemaining);
