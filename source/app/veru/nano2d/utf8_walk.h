#pragma once


namespace nano2d
{


   // Bytes of the UTF-8 character that begins with the lead byte (1 for bytes below 0xC0).
   inline int utf8_character_length(unsigned char uchLead)
   {

      if (uchLead < 0xC0) return 1;
      if (uchLead < 0xE0) return 2;
      if (uchLead < 0xF0) return 3;
      if (uchLead < 0xF8) return 4;
      if (uchLead < 0xFC) return 5;
      return 6;

   }


   // The code point of a character of the given length; continuation bits as they come.
   inline unsigned int utf8_code_point(const char * p, int iLength)
   {

      auto u = (const unsigned char *) p;

      if (iLength == 1)
      {

         return u[0];

      }

      unsigned int uCode = u[0] & (0x7F >> iLength);

      for (int i = 1; i < iLength; i++)
      {

         uCode = (uCode << 6) | (u[i] & 0x3F);

      }

      return uCode;

   }


} // namespace nano2d
