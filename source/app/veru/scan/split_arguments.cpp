#include "veru/scan/split_arguments.h"

#include "veru/payload_text/quoted_string.h"
#include "veru/scan/code_point_walk.h"
#include "veru/scan/unicode_class.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"


namespace
{


   bool is_argument_space(char ch)
   {
      return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
   }


   bool is_split_quote(char ch)
   {
      return ch == '"' || ch == '\'';
   }


   // White space and Unicode separators between arguments: a token never starts
   // at a separator, or it would be empty and the split would not move on.
   const char * skip_between_arguments(const char * p, const char * pEnd)
   {
      while (p < pEnd)
      {
         if (is_argument_space(*p))
         {
            p++;
            continue;
         }
         code_point_step step = step_utf8_code_point(p, pEnd);
         if (!unicode_is_separator(step.m_uCodePoint))
         {
            break;
         }
         p += step.m_iUnits;
      }
      return p;
   }


   // The end of a plain token: the white space skipped between arguments (a form feed is
   // not, so ending there would give empty tokens forever) or a Unicode separator outside quotes.
   // A quoted part inside the token is passed over by the text parser's reader,
   // so its escapes (four-digit ones included) follow the text form's rules.
   const char * plain_token_end(const char * p, const char * pEnd)
   {
      while (p < pEnd && *p != 0 && !is_argument_space(*p))
      {
         if (is_split_quote(*p))
         {
            consume_quoted_string(p, pEnd);
            continue;
         }
         code_point_step step = step_utf8_code_point(p, pEnd);
         if (unicode_is_separator(step.m_uCodePoint))
         {
            break;
         }
         p += step.m_iUnits;
      }
      return p;
   }


} // namespace


::string_array split_arguments(const ::scoped_string & scopedstr)
{
   ::string_array stra;
   const char * p = scopedstr.m_begin;
   const char * pEnd = p + scopedstr.length();
   while (true)
   {
      p = skip_between_arguments(p, pEnd);
      if (p >= pEnd || *p == 0)
      {
         return stra;
      }
      if (is_split_quote(*p))
      {
         ::scoped_string scopedstrCursor(p, pEnd - p);
         stra.add(scopedstrCursor.consume_quoted_value());
         p = scopedstrCursor.m_begin;
         continue;
      }
      const char * pToken = p;
      p = plain_token_end(p, pEnd);
      stra.add(::string(pToken, p - pToken));
   }
}
