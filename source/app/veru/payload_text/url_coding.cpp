#include "veru/payload_text/url_coding.h"

#include "veru/exception/parsing_exception.h"
#include "veru/memory/hex.h"
#include "veru/payload_text/quiet_parsing.h"
#include "veru/string/string.h"


namespace url
{


   namespace
   {


      bool stays_unencoded(unsigned char uch)
      {

         return (uch >= 'a' && uch <= 'z') || (uch >= 'A' && uch <= 'Z') || (uch >= '0' && uch <= '9') || uch == '-' || uch == '.' || uch == '_';

      }


      int nibble(const char * p, const char * pEnd, const char * pszMessage)
      {

         auto iDigit = (p < pEnd && *p != '\0') ? (int) ::hex::digit_value(*p) : 0xFF;

         // Quietly, a bad digit counts as 15 and nothing past the end is read.
         if (iDigit == 0xFF && ::is_quiet_parsing())
         {

            return 15;

         }

         if (iDigit == 0xFF)
         {

            throw ::parsing_exception(pszMessage);

         }

         return iDigit;

      }


   } // namespace


   ::string encode(const ::scoped_string & scopedstr)
   {

      ::string str;

      for (auto p = scopedstr.m_begin; p < scopedstr.m_end; p++)
      {

         auto uch = (unsigned char) *p;

         if (uch == ' ')
         {

            str += '+';

         }
         else if (stays_unencoded(uch))
         {

            str += (char) uch;

         }
         else
         {

            str += '%';

            str += ::hex::upper_digit(uch >> 4);

            str += ::hex::upper_digit(uch & 15);

         }

      }

      return str;

   }


   ::string decode(const ::scoped_string & scopedstr)
   {

      ::string str;

      auto pEnd = scopedstr.m_end;

      if (scopedstr.is_empty())
      {

         return str;

      }

      // Written into one buffer: the decoded text is never longer than the encoded one, and
      // a character at a time would grow the string once per byte.
      auto pTarget = str.get_buffer_for_overwrite(scopedstr.length());

      auto pBegin = pTarget;

      for (auto p = scopedstr.m_begin; p < pEnd && *p != '\0'; p++)
      {

         if (*p == '+')
         {

            *pTarget++ = ' ';

            continue;

         }

         if (*p != '%')
         {

            *pTarget++ = *p;

            continue;

         }

         if (p + 1 < pEnd && p[1] == '%')
         {

            *pTarget++ = '%';

            p++;

            continue;

         }

         auto iHigh = nibble(p + 1, pEnd, "url decode: % first nibble non hex");

         auto iLow = nibble(p + 2, pEnd, "url decode: % second nibble non hex");

         *pTarget++ = (char) ((iHigh << 4) | iLow);

         p += 2;

      }

      str.set_length(pTarget - pBegin);

      return str;

   }


} // namespace url
