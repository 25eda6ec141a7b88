#include "veru/string/scoped_string_base.h"

#include "veru/payload_text/quiet_parsing.h"
#include "veru/string/string_base.h"
#include "veru/string/string_throw.h"
#include "veru/text/utf8_next_character.h"
#include "veru/text/utf8_sequence.h"

namespace
{

   bool is_quote(char ch)
   {
      return ch == '"' || ch == '\'';
   }

   bool starts_with_quote(const scoped_string & scopedstr)
   {
      return scopedstr.length() > 0 && is_quote(*scopedstr.m_begin);
   }

   // The position after the UTF-8 character at p; pEnd when the range ends inside it,
   // so that the reader never looks past a range that no NUL closes. A NUL inside
   // the character throws (utf8_next_character).
   const char * next_character(const char * p, const char * pEnd, bool bTerminated)
   {
      if (!bTerminated && pEnd - p < 1 + utf8_continuation_count((unsigned char) *p))
      {
         return pEnd;
      }
      return utf8_next_character(p);
   }

   bool is_scoped_text_end(const char * p, const char * pEnd)
   {
      return p >= pEnd || *p == 0;
   }

   // Reads the value after the opening quote at p. True with p past the closing
   // quote; false with p where the text ended.
   bool read_quoted_text(const char * & p, const char * pEnd, bool bTerminated, string & strValue)
   {
      const char chQuote = *p++;
      string str;
      while (!is_scoped_text_end(p, pEnd))
      {
         if (*p == chQuote)
         {
            strValue = static_cast < string && >(str);
            p++;
            return true;
         }
         if (*p == '\\')
         {
            const char * pEscaped = p + 1;
            if (is_scoped_text_end(pEscaped, pEnd))
            {
               p = pEscaped;
               return false;
            }
            // The backslash goes only before a backslash or a double quote.
            if (*pEscaped != '\\' && *pEscaped != '"')
            {
               str.append(p, 1);
            }
            p = pEscaped;
         }
         const char * pNext = next_character(p, pEnd, bTerminated);
         str.append(p, pNext - p);
         p = pNext;
      }
      return false;
   }

}

template < typename ITERATOR >
bool scoped_string_base < ITERATOR >::read_quoted(string_base < ITERATOR > & strValue) requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   if (!starts_with_quote(*this))
   {
      return false;
   }
   const char * p = this->m_begin;
   if (!read_quoted_text(p, this->m_end, (this->m_erange & e_range_terminated) != 0, strValue))
   {
      return false;
   }
   this->advance_begin(p);
   return true;
}

template < typename ITERATOR >
string_base < ITERATOR > scoped_string_base < ITERATOR >::consume_quoted_value() requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   if (!starts_with_quote(*this))
   {
      if (is_quiet_parsing())
      {
         return {};
      }
      string_throw_parsing("Quote character is required here");
   }
   const char * p = this->m_begin;
   string_base < ITERATOR > strValue;
   bool bClosed = read_quoted_text(p, this->m_end, (this->m_erange & e_range_terminated) != 0, strValue);
   if (!bClosed && !is_quiet_parsing())
   {
      string_throw_parsing("Quote character is required here, premature end");
   }
   this->advance_begin(p);
   return strValue;
}

template < typename ITERATOR >
void scoped_string_base < ITERATOR >::consume_quoted() requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   if (this->length() <= 0 || (*this->m_begin != '"' && *this->m_begin != '\\'))
   {
      if (is_quiet_parsing())
      {
         return;
      }
      string_throw_parsing("Quote character is required here");
   }
   const char chQuote = *this->m_begin;
   const char * p = this->m_begin + 1;
   const bool bTerminated = (this->m_erange & e_range_terminated) != 0;
   while (!is_scoped_text_end(p, this->m_end))
   {
      if (*p == chQuote)
      {
         this->advance_begin(p + 1);
         return;
      }
      p = next_character(p, this->m_end, bTerminated);
   }
   if (!is_quiet_parsing())
   {
      string_throw_parsing("Quote character is required here, premature end");
   }
   this->advance_begin(p);
}

template bool scoped_string_base < const char * >::read_quoted(string &);
template void scoped_string_base < const char * >::consume_quoted();
template string scoped_string_base < const char * >::consume_quoted_value();
