#include "veru/exception/parsing_exception.h"
#include "veru/payload/decimal_text.h"
#include "veru/payload/payload.h"
#include "veru/payload/payload_array.h"
#include "veru/payload_text/nesting_guard.h"
#include "veru/payload_text/quiet_parsing.h"
#include "veru/payload_text/quoted_string.h"
#include "veru/payload_text/text_cursor.h"
#include "veru/property/property_set.h"
#include "veru/string/string.h"

#include <cstring>


namespace
{


   bool is_digit(char ch)
   {

      return ch >= '0' && ch <= '9';

   }


   bool is_letter(char ch)
   {

      return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');

   }


   bool take(const char *& p, const char * pszEnd, char ch)
   {

      if (is_text_end(p, pszEnd) || *p != ch)
      {

         return false;

      }

      p++;

      return true;

   }


   void take_digits(const char *& p, const char * pszEnd)
   {

      while (!is_text_end(p, pszEnd) && is_digit(*p))
      {

         p++;

      }

   }


   bool take_exponent_mark(const char *& p, const char * pszEnd)
   {

      return take(p, pszEnd, 'e') || take(p, pszEnd, 'E');

   }


   // A number in [0, 1], the whole text read.
   bool read_unit_interval(const ::string & str, double & d)
   {

      if (str.is_empty())
      {

         return false;

      }

      auto p = str.m_begin;

      auto pszEnd = str.m_end;

      take(p, pszEnd, '-');

      take_digits(p, pszEnd);

      if (take(p, pszEnd, '.'))
      {

         take_digits(p, pszEnd);

      }

      if (p != pszEnd)
      {

         return false;

      }

      d = ::decimal_text_to_double(str);

      return d >= 0.0 && d <= 1.0;

   }


   bool read_hls(const ::string & str, ::color::hls & hls)
   {

      if (str.length() < 6 || !::string::begins_ci(str, ::scoped_string("hls://")))
      {

         return false;

      }

      ::string strPart[3];

      auto p = str.m_begin + 6;

      for (int i = 0; i < 3; i++)
      {

         auto pColon = (const char *) std::memchr(p, ':', (size_t) (str.m_end - p));

         if ((i < 2) != (pColon != nullptr))
         {

            return false;

         }

         auto pPartEnd = pColon ? pColon : str.m_end;

         strPart[i] = ::string(p, pPartEnd - p);

         p = pColon ? pColon + 1 : pPartEnd;

      }

      return read_unit_interval(strPart[0], hls.m_dHue)
         && read_unit_interval(strPart[1], hls.m_dLightness)
         && read_unit_interval(strPart[2], hls.m_dSaturation);

   }


   void parse_string_value(::payload & payload, const char *& pszCursor, const char * pszEnd)
   {

      ::string str;

      parse_quoted_string(pszCursor, pszEnd, str);

      ::color::hls hls;

      if (read_hls(str, hls))
      {

         payload.assign_hls(hls);

         return;

      }

      payload.assign_string(str);

   }


   void expect_character(const char *& pszCursor, const char * pszEnd, char ch)
   {

      if (take(pszCursor, pszEnd, ch))
      {

         return;

      }

      if (!is_quiet_parsing())
      {

         throw ::parsing_exception("Name does not match expected");

      }

   }


   [[noreturn]] void throw_not_expected_character(const char * pszCursor, const char * pszEnd)
   {

      auto p = pszCursor;

      while (!is_text_end(p, pszEnd))
      {

         p++;

      }

      throw ::parsing_exception(::string("not expected character : ") + ::string(pszCursor, p - pszCursor));

   }


} // namespace


const char * payload::parse_network_payload(const ::scoped_string & scopedstr)
{

   const char * pszCursor = scopedstr.m_begin;

   if (!pszCursor)
   {

      return pszCursor;

   }

   parse_json_value(pszCursor, scopedstr.m_end);

   return pszCursor;

}


void payload::parse_json_value(const char *& pszCursor, const char * pszEnd)
{

   pszEnd = text_end_of(pszCursor, pszEnd);

   skip_text_blanks(pszCursor, pszEnd);

   if (is_text_end(pszCursor, pszEnd))
   {

      return;

   }

   auto ch = *pszCursor;

   if (ch == '{')
   {

      as_property_set().parse_json_object(pszCursor, pszEnd);

   }
   else if (ch == '"')
   {

      parse_string_value(*this, pszCursor, pszEnd);

   }
   else if (ch == '-' || ch == '.' || is_digit(ch))
   {

      parse_number(pszCursor, pszEnd);

   }
   else if (ch == '[')
   {

      payload_array_reference().parse_json(pszCursor, pszEnd);

   }
   else if (ch != ']')
   {

      parse_identifier(pszCursor, pszEnd);

   }

}


void payload::parse_number(const char *& pszCursor, const char * pszEnd)
{

   pszEnd = text_end_of(pszCursor, pszEnd);

   skip_text_blanks(pszCursor, pszEnd);

   auto pStart = pszCursor;

   auto p = pszCursor;

   take(p, pszEnd, '-');

   bool bFloating = take(p, pszEnd, '.');

   take_digits(p, pszEnd);

   bool bExponent = take_exponent_mark(p, pszEnd);

   if (!bExponent && take(p, pszEnd, '.'))
   {

      bFloating = true;

      take_digits(p, pszEnd);

      bExponent = take_exponent_mark(p, pszEnd);

   }

   if (bExponent)
   {

      bFloating = true;

      take(p, pszEnd, '-');

      take(p, pszEnd, '.');

      take_digits(p, pszEnd);

   }

   if (p == pStart)
   {

      throw ::parsing_exception("empty string : not a number");

   }

   pszCursor = p;

   ::scoped_string scopedstrNumber(pStart, p - pStart);

   if (bFloating)
   {

      assign_double(::decimal_text_to_double(scopedstrNumber));

      return;

   }

   assign_int64(::leading_int64(scopedstrNumber));

}


void payload::parse_identifier(const char *& pszCursor, const char * pszEnd)
{

   pszEnd = text_end_of(pszCursor, pszEnd);

   skip_text_blanks(pszCursor, pszEnd);

   auto p = pszCursor;

   while (!is_text_end(p, pszEnd) && is_letter(*p))
   {

      p++;

   }

   ::scoped_string scopedstrIdentifier(pszCursor, p - pszCursor);

   if (::string::equals_ci_c_string(scopedstrIdentifier, "false"))
   {

      assign_bool(false);

   }
   else if (::string::equals_ci_c_string(scopedstrIdentifier, "true"))
   {

      assign_bool(true);

   }
   else if (::string::equals_ci_c_string(scopedstrIdentifier, "null"))
   {

      set_kind(e_payload_null, false);

   }
   else
   {

      throw ::parsing_exception("not expected identifier");

   }

   pszCursor = p;

}


void payload_array::parse_json(const char *& pszCursor, const char * pszEnd)
{

   // Null as the framework counts it: any address below 0x10000.
   if (::is_null_address(pszCursor))
   {

      return;

   }

   pszEnd = text_end_of(pszCursor, pszEnd);

   if (is_text_end(pszCursor, pszEnd))
   {

      return;

   }

   nesting_guard guard;

   skip_text_blanks(pszCursor, pszEnd);

   expect_character(pszCursor, pszEnd, '[');

   skip_text_blanks(pszCursor, pszEnd);

   if (take(pszCursor, pszEnd, ']'))
   {

      return;

   }

   while (true)
   {

      auto i = add(::payload());

      element_at(i).parse_json_value(pszCursor, pszEnd);

      skip_text_blanks(pszCursor, pszEnd);

      if (take(pszCursor, pszEnd, ']'))
      {

         return;

      }

      if (!take(pszCursor, pszEnd, ','))
      {

         throw_not_expected_character(pszCursor, pszEnd);

      }

   }

}


void property_set::parse_json_object(const char *& pszCursor, const char * pszEnd)
{

   pszEnd = text_end_of(pszCursor, pszEnd);

   skip_text_blanks(pszCursor, pszEnd);

   if (is_text_end(pszCursor, pszEnd))
   {

      return;

   }

   nesting_guard guard;

   expect_character(pszCursor, pszEnd, '{');

   skip_text_blanks(pszCursor, pszEnd);

   if (take(pszCursor, pszEnd, '}'))
   {

      return;

   }

   while (true)
   {

      auto atom = read_object_key(pszCursor, pszEnd);

      auto i = find_index(atom);

      if (i < 0)
      {

         i = add_property(atom);

      }

      skip_text_blanks(pszCursor, pszEnd);

      expect_character(pszCursor, pszEnd, ':');

      property_at(i).parse_json_value(pszCursor, pszEnd);

      skip_text_blanks(pszCursor, pszEnd);

      if (take(pszCursor, pszEnd, '}'))
      {

         return;

      }

      if (!take(pszCursor, pszEnd, ','))
      {

         throw_not_expected_character(pszCursor, pszEnd);

      }

   }

}


void property_set::parse_json(const ::scoped_string & scopedstr)
{

   const char * pszCursor = scopedstr.m_begin;

   if (!pszCursor)
   {

      return;

   }

   parse_json_object(pszCursor, scopedstr.m_end);

}
