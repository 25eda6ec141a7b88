#include "veru/crypto/crypto.h"

#include "veru/memory/memory.h"
#include "veru/string/string.h"


namespace crypto
{


   namespace
   {


      constexpr int g_iKeyHashRounds = 992;


      // K's bytes from i to the end, then those before i.
      ::string rotated_left(const ::string & strKey, long long i)
      {

         auto iLength = strKey.length();

         if (iLength <= 0)
         {

            return strKey;

         }

         i %= iLength;

         return ::string(strKey.c_str() + i, iLength - i) + ::string(strKey.c_str(), i);

      }


      // Reads one code point; -1 for a byte that starts no valid sequence.
      long long next_code_point(const unsigned char *& p, const unsigned char * pEnd)
      {

         unsigned int b = *p++;

         if (b < 0x80)
         {

            return b;

         }

         int iMore = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;

         if (iMore < 0)
         {

            return -1;

         }

         long long iCodePoint = b & (0x3F >> iMore);

         for (int i = 0; i < iMore; i++, p++)
         {

            if (p >= pEnd || (*p & 0xC0) != 0x80)
            {

               return -1;

            }

            iCodePoint = (iCodePoint << 6) | (*p & 0x3F);

         }

         return iCodePoint;

      }


      enum enum_letter_case
      {

         e_letter_case_none,
         e_letter_case_upper,
         e_letter_case_lower,

      };


      // Latin, Greek and Cyrillic letters by their case; anything else counts as neither.
      enum_letter_case letter_case(long long c)
      {

         if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x400 && c <= 0x42F))
         {

            return e_letter_case_upper;

         }

         if ((c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || (c >= 0x3AC && c <= 0x3CE) || (c >= 0x430 && c <= 0x45F))
         {

            return e_letter_case_lower;

         }

         if (c >= 0x100 && c <= 0x17F && c != 0x138 && c != 0x149)
         {

            // Latin Extended-A pairs capital and small letters; the parity flips after U+0138 and U+0149.
            if (c == 0x178 || c == 0x17F)
            {

               return c == 0x178 ? e_letter_case_upper : e_letter_case_lower;

            }

            bool bEvenUpper = c < 0x138 || (c > 0x149 && c < 0x178);

            return ((c % 2 == 0) == bEvenUpper) ? e_letter_case_upper : e_letter_case_lower;

         }

         return e_letter_case_none;

      }


   } // namespace


   memsize crypto::random_block(::memory & memory)
   {

      memory.set_size(16);

      random_bytes(memory);

      return 16;

   }


   void crypto::random_block_base64(::string & str)
   {

      ::memory memory;

      random_block(memory);

      str = memory.to_base64();

   }


   void crypto::random_key_text(::string & str)
   {

      ::memory memory;

      memory.set_size(g_iKeyHashRounds / 2);

      random_bytes(memory);

      static const char s_szDigit[] = "0123456789abcdef";

      str.clear();

      for (memsize i = 0; i < memory.size(); i++)
      {

         char sz[3] = { s_szDigit[memory.data()[i] >> 4], s_szDigit[memory.data()[i] & 15], '\0' };

         str += sz;

      }

   }


   ::string crypto::random_alphanumeric(memsize iCount)
   {

      static const char s_szAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

      ::string str;

      unsigned char b = 0;

      while (str.length() < iCount)
      {

         random_bytes(::block(&b, 1));

         // 248 is the largest multiple of 62 that fits a byte: the rest would favour the first letters.
         if (b < 248)
         {

            str += s_szAlphabet[b % 62];

         }

      }

      return str;

   }


   void crypto::key_hash_new(::string & str, const ::scoped_string & scopedstrSecret, int iFirstRound)
   {

      ::string strKey;

      random_key_text(strKey);

      key_hash(str, strKey, scopedstrSecret, iFirstRound);

   }


   void crypto::key_hash(::string & str, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrSecret, int iFirstRound)
   {

      run_key_hash_rounds(str, scopedstrKey, scopedstrSecret, iFirstRound < 0 ? 0 : iFirstRound, g_iKeyHashRounds);

   }


   void crypto::key_hash_prefix(::string & str, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrSecret, int iRoundCount)
   {

      run_key_hash_rounds(str, scopedstrKey, scopedstrSecret, 0, iRoundCount < g_iKeyHashRounds ? iRoundCount : g_iKeyHashRounds);

   }


   // K cut to 992 bytes, followed by the secret after the rounds from iFirst to iEnd - 1.
   void crypto::run_key_hash_rounds(::string & str, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrSecret, int iFirst, int iEnd)
   {

      ::string strKey(scopedstrKey.m_begin, scopedstrKey.length() < g_iKeyHashRounds ? scopedstrKey.length() : g_iKeyHashRounds);

      ::string strText(scopedstrSecret);

      for (int i = iFirst; i < iEnd; i++)
      {

         auto strRound = rotated_left(strKey, i) + strText;

         whirlpool_hex(strText, ::block(strRound.c_str(), (memsize) strRound.length()));

      }

      str = strKey + strText;

   }


   bool crypto::key_hash_matches(const ::scoped_string & scopedstrSecret, const ::scoped_string & scopedstrStored, int iFirstRound)
   {

      ::string strStored(scopedstrStored);

      ::string strKey(strStored.c_str(), strStored.length() < g_iKeyHashRounds ? strStored.length() : g_iKeyHashRounds);

      ::string strHash;

      key_hash(strHash, strKey, scopedstrSecret, iFirstRound);

      if (strHash.length() != strStored.length())
      {

         return false;

      }

      // Every byte is compared, so the time taken tells nothing of where they differ.
      unsigned char bDifference = 0;

      for (long long i = 0; i < strHash.length(); i++)
      {

         bDifference |= (unsigned char) (strHash.c_str()[i] ^ strStored.c_str()[i]);

      }

      return bDifference == 0;

   }


   bool crypto::is_strong_password(const ::scoped_string & scopedstr)
   {

      if (scopedstr.length() < 6)
      {

         return false;

      }

      bool bUpper = false;

      bool bLower = false;

      bool bDigit = false;

      auto p = (const unsigned char *) scopedstr.m_begin;

      auto pEnd = p + scopedstr.length();

      while (p < pEnd)
      {

         auto c = next_code_point(p, pEnd);

         auto ecase = letter_case(c);

         bUpper |= ecase == e_letter_case_upper;

         bLower |= ecase == e_letter_case_lower;

         bDigit |= c >= '0' && c <= '9';

      }

      return bUpper && bLower && bDigit;

   }


} // namespace crypto
