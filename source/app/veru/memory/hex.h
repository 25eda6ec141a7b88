#pragma once


// Hexadecimal digits of the byte texts (to_hex, from_hex, write_hex).
namespace hex
{


   // 0 to 15, or 0xFF for a character that is not a hexadecimal digit.
   inline int digit_value(char ch)
   {

      if (ch >= '0' && ch <= '9')
      {

         return ch - '0';

      }

      if (ch >= 'a' && ch <= 'f')
      {

         return ch - 'a' + 10;

      }

      if (ch >= 'A' && ch <= 'F')
      {

         return ch - 'A' + 10;

      }

      return 0xFF;

   }


   inline char upper_digit(int iNibble)
   {

      return "0123456789ABCDEF"[iNibble & 0xF];

   }


   // Whole bytes and nothing else: an even number of hexadecimal digits, which from_hex
   // decodes as they are (it takes any other character, and a last odd digit, as a byte).
   inline bool is_byte_text(const char * p, long long iLength)
   {

      if (iLength % 2 != 0)
      {

         return false;

      }

      for (long long i = 0; i < iLength; i++)
      {

         if (digit_value(p[i]) == 0xFF)
         {

            return false;

         }

      }

      return true;

   }


   // A non-digit counts 0xF0 as the high digit; as the low digit it makes the byte 0xFF.
   inline unsigned char pair_value(char chHigh, char chLow)
   {

      int iLow = digit_value(chLow);

      if (iLow == 0xFF)
      {

         return 0xFF;

      }

      return (unsigned char) (((digit_value(chHigh) << 4) | iLow) & 0xFF);

   }


} // namespace hex
