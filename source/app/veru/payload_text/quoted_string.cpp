#include "veru/payload_text/quoted_string.h"

#include "veru/atom/atom.h"
#include "veru/exception/parsing_exception.h"
#include "veru/payload_text/quiet_parsing.h"
#include "veru/payload_text/text_cursor.h"
#include "veru/scan/number_parse.h"
#include "veru/string/string.h"
#include "veru/string/text_functions.h"
#include "veru/string/utf_conversion.h"


namespace
{


   constexpr const char * premature_end_text = "Quote character is required here, premature end";


   [[noreturn]] void throw_parsing(const char * pszMessage)
   {

      throw ::parsing_exception(pszMessage);

   }


   // The length of the character at p; 0 when the text ends before it is complete.
   int character_length(const char * p, const char * pszEnd)
   {

      auto iLength = ::utf8_lead_length((unsigned char) *p);

      for (int i = 1; i < iLength; i++)
      {

         if (p + i >= pszEnd)
         {

            return 0;

         }

         if (p[i] == '\0')
         {

            ::string strMessage;

            strMessage.format("premature end of utf8 encoded string (%d)", i + 1);

            throw ::parsing_exception(strMessage);

         }

      }

      return iLength;

   }


   unsigned int read_hex_utf16_unit(const char *& pszCursor, const char * pszEnd)
   {

      ::scoped_string scopedstrCursor(pszCursor, pszEnd - pszCursor);

      auto uUnit = ::consume_four_hex_digits(scopedstrCursor);

      pszCursor = scopedstrCursor.m_begin;

      return uUnit;

   }


   void append_code_point(::string & str, unsigned int uCodePoint)
   {

      char sz[8];

      auto iLength = unicode_to_utf8(sz, uCodePoint);

      if (iLength > 0)
      {

         str.append(sz, iLength);

      }

   }


   // Quiet mode passes over a missing part: the high unit stands alone.
   bool expect_surrogate_part(bool bPresent, const char * pszMessage)
   {

      if (bPresent)
      {

         return true;

      }

      if (!is_quiet_parsing())
      {

         throw_parsing(pszMessage);

      }

      return false;

   }


   unsigned int read_code_point_escape(const char *& pszCursor, const char * pszEnd)
   {

      auto uUnit = read_hex_utf16_unit(pszCursor, pszEnd);

      if (uUnit < 0xD800 || uUnit > 0xDBFF)
      {

         return uUnit;

      }

      if (!expect_surrogate_part(!is_text_end(pszCursor, pszEnd) && *pszCursor == '\\', "expect back slash here (for low surrogate)"))
      {

         return uUnit;

      }

      pszCursor++;

      if (!expect_surrogate_part(!is_text_end(pszCursor, pszEnd) && (*pszCursor == 'u' || *pszCursor == 'U'), "expect 'u' character here (for low surrogate)"))
      {

         return uUnit;

      }

      pszCursor++;

      auto uLow = read_hex_utf16_unit(pszCursor, pszEnd);

      if (!expect_surrogate_part(uLow >= 0xDC00 && uLow <= 0xDFFF, "expect low surrogate"))
      {

         return uUnit;

      }

      return 0x10000 + ((uUnit - 0xD800) << 10) + (uLow - 0xDC00);

   }


   // After the backslash: the escape's characters are appended and the cursor moved past them.
   void append_escape(const char *& pszCursor, const char * pszEnd, ::string & str)
   {

      auto ch = *pszCursor;

      switch (ch)
      {
      case 'n': str += '\n'; pszCursor++; return;
      case 't': str += '\t'; pszCursor++; return;
      case 'r': str += '\r'; pszCursor++; return;
      case 'u': pszCursor++; append_code_point(str, read_code_point_escape(pszCursor, pszEnd)); return;
      default: break;
      }

      auto iLength = character_length(pszCursor, pszEnd);

      // Cut short by the end: the reader meets that end at this character as at any other,
      // so quiet parsing stops there instead of throwing.
      if (iLength == 0)
      {

         return;

      }

      str.append(pszCursor, iLength);

      pszCursor += iLength;

   }


   bool is_text_quote(char ch)
   {

      return ch == '"' || ch == '\'';

   }


   // Quiet mode: the end of the text stops the reading with what is there.
   bool quiet_premature_end()
   {

      if (!is_quiet_parsing())
      {

         throw_parsing(premature_end_text);

      }

      return false;

   }


   bool read_quoted_characters(const char *& pszCursor, const char * pszEnd, ::string & str, bool bKey)
   {

      const char chQuote = *pszCursor;

      pszCursor++;

      while (true)
      {

         if (is_text_end(pszCursor, pszEnd))
         {

            return quiet_premature_end();

         }

         auto ch = *pszCursor;

         if (ch == chQuote)
         {

            pszCursor++;

            return true;

         }

         if (ch == '\\' && !bKey)
         {

            pszCursor++;

            if (is_text_end(pszCursor, pszEnd))
            {

               return quiet_premature_end();

            }

            append_escape(pszCursor, pszEnd, str);

            continue;

         }

         if (ch == '\\' && bKey && pszCursor + 1 < pszEnd && (pszCursor[1] == '\\' || pszCursor[1] == '"'))
         {

            pszCursor++;

         }

         auto iLength = character_length(pszCursor, pszEnd);

         if (iLength == 0)
         {

            pszCursor = pszEnd;

            return quiet_premature_end();

         }

         str.append(pszCursor, iLength);

         pszCursor += iLength;

      }

   }


} // namespace


void parse_quoted_string(const char *& pszCursor, const char * pszEnd, ::string & str)
{

   pszEnd = text_end_of(pszCursor, pszEnd);

   if (is_text_end(pszCursor, pszEnd) || !is_text_quote(*pszCursor))
   {

      if (is_quiet_parsing())
      {

         return;

      }

      throw_parsing(premature_end_text);

   }

   ::string strValue;

   if (read_quoted_characters(pszCursor, pszEnd, strValue, false))
   {

      str += strValue;

   }

}


::string consume_quoted_string(const char *& pszCursor, const char * pszEnd)
{

   ::string str;

   parse_quoted_string(pszCursor, pszEnd, str);

   return str;

}


::atom read_object_key(const char *& pszCursor, const char * pszEnd)
{

   pszEnd = text_end_of(pszCursor, pszEnd);

   skip_text_blanks(pszCursor, pszEnd);

   ::string strKey;

   if (is_text_end(pszCursor, pszEnd) || !is_text_quote(*pszCursor))
   {

      if (!is_quiet_parsing())
      {

         throw_parsing("Quote character is required here");

      }

      return ::atom(strKey);

   }

   read_quoted_characters(pszCursor, pszEnd, strKey, true);

   return ::atom(strKey);

}


void append_quoted_text(::string & str, const ::scoped_string & scopedstr)
{

   str += '"';

   auto p = scopedstr.m_begin;

   auto pStart = p;

   for (; p < scopedstr.m_end; p++)
   {

      if (*p == '\\' || *p == '"')
      {

         str.append(pStart, p - pStart);

         str += '\\';

         pStart = p;

      }

   }

   str.append(pStart, p - pStart);

   str += '"';

}
