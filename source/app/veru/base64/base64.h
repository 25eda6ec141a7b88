#pragma once


#include "veru/object/particle.h"
#include "veru/heap/heap_index.h"


class block;
class memory;


// Base64 text of bytes (the standard alphabet with "=" padding, no line breaks).
// Decoding also takes the URL-safe "-" "_" and the "." variant for 62, and
// refuses every other character, white space included.
class base64 :
   virtual public ::particle
{
public:


   static constexpr int ALPHABET_COUNT = 3;
   static constexpr int ALPHABET_SLOT = 256;
   static constexpr unsigned char INVALID = 0x80;


   char m_chaAlphabet[ALPHABET_COUNT][ALPHABET_SLOT];
   unsigned char m_uchaDecode[256];


   base64();


   // The text is written to the output with one write at the end.
   void encode(::file::file * pfileOut, const void * p, memsize iSize);

   // Each decoded group goes to the output as soon as it is complete; false at an
   // invalid character or when the input ends inside a group.
   bool decode(::file::file * pfileIn, ::file::file * pfileOut);

   ::string encode_to_string(const ::block & block);
   ::string encode_to_string(const ::scoped_string & scopedstr);

   // The memory ends up holding only the decoded bytes.
   bool decode_to_memory(::memory & memory, const ::scoped_string & scopedstr);


};
