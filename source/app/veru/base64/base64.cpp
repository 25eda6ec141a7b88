#include "veru/base64/base64.h"

#include "veru/file/memory_file.h"
#include "veru/memory/memory.h"
#include "veru/string/string.h"


namespace
{


   constexpr char LETTERS_AND_DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

   constexpr char ALPHABET_ENDINGS[base64::ALPHABET_COUNT][2] = { { '+', '/' }, { '-', '_' }, { '.', '_' } };


   void append_group(::memory & memoryText, const char * pszAlphabet, const unsigned char * p, memsize iCount)
   {
      unsigned int b0 = p[0];
      unsigned int b1 = iCount > 1 ? p[1] : 0;
      unsigned int b2 = iCount > 2 ? p[2] : 0;
      char sz[4];
      sz[0] = pszAlphabet[b0 >> 2];
      sz[1] = pszAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
      sz[2] = iCount > 1 ? pszAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
      sz[3] = iCount > 2 ? pszAlphabet[b2 & 63] : '=';
      memoryText.append(sz, 4);
   }


   enum enum_group : int
   {
      e_group_complete,
      e_group_invalid,
      e_group_end_of_input,
      e_group_cut,
   };


} // namespace


base64::base64()
{
   for (int iAlphabet = 0; iAlphabet < ALPHABET_COUNT; iAlphabet++)
   {
      char * psz = m_chaAlphabet[iAlphabet];
      for (int i = 0; i < ALPHABET_SLOT; i++)
      {
         psz[i] = i < 62 ? LETTERS_AND_DIGITS[i] : 0;
      }
      psz[62] = ALPHABET_ENDINGS[iAlphabet][0];
      psz[63] = ALPHABET_ENDINGS[iAlphabet][1];
   }
   for (int i = 0; i < 256; i++)
   {
      m_uchaDecode[i] = INVALID;
   }
   for (int i = 0; i < 62; i++)
   {
      m_uchaDecode[(unsigned char) LETTERS_AND_DIGITS[i]] = (unsigned char) i;
   }
   m_uchaDecode['+'] = 62;
   m_uchaDecode['-'] = 62;
   m_uchaDecode['.'] = 62;
   m_uchaDecode['/'] = 63;
   m_uchaDecode['_'] = 63;
   m_uchaDecode['='] = 0;
}


void base64::encode(::file::file * pfileOut, const void * p, memsize iSize)
{
   ::memory memoryText;
   auto pbyte = (const unsigned char *) p;
   for (memsize i = 0; i < iSize; i += 3)
   {
      append_group(memoryText, m_chaAlphabet[0], pbyte + i, iSize - i);
   }
   pfileOut->write(memoryText.data(), memoryText.size());
}


bool base64::decode(::file::file * pfileIn, ::file::file * pfileOut)
{
   while (true)
   {
      unsigned char uchaValue[4];
      unsigned char uchaCharacter[4];
      int iRead = 0;
      for (; iRead < 4; iRead++)
      {
         if (!pfileIn->read_byte(&uchaCharacter[iRead]))
         {
            break;
         }
         uchaValue[iRead] = m_uchaDecode[uchaCharacter[iRead]];
         if (uchaValue[iRead] == INVALID)
         {
            return false;
         }
      }
      if (iRead < 4)
      {
         return iRead == 0;
      }
      unsigned char uchaByte[3] =
      {
         (unsigned char) ((uchaValue[0] << 2) | (uchaValue[1] >> 4)),
         (unsigned char) ((uchaValue[1] << 4) | (uchaValue[2] >> 2)),
         (unsigned char) ((uchaValue[2] << 6) | uchaValue[3]),
      };
      memsize iCount = uchaCharacter[2] == '=' ? 1 : (uchaCharacter[3] == '=' ? 2 : 3);
      pfileOut->write(uchaByte, iCount);
      if (iCount < 3)
      {
         // A padded group ends the text: what follows it is not read.
         return true;
      }
   }
}


::string base64::encode_to_string(const ::block & block)
{
   ::memory_file memoryfile;
   encode(&memoryfile, block.data(), block.size());
   auto pmemory = memoryfile.get_memory();
   return ::string((const char *) pmemory->data(), pmemory->size());
}


::string base64::encode_to_string(const ::scoped_string & scopedstr)
{
   return encode_to_string(::block(scopedstr.m_begin, scopedstr.length()));
}


bool base64::decode_to_memory(::memory & memory, const ::scoped_string & scopedstr)
{
   ::memory_file memoryfileIn(scopedstr.m_begin, scopedstr.length());
   memory.set_size(0);
   ::memory_file memoryfileOut(&memory);
   return decode(&memoryfileIn, &memoryfileOut);
}
