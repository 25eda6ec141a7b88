#include "veru/string/scoped_string_base.h"

#include "veru/string/string_base.h"
#include "veru/string/string_throw.h"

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

}

template < typename ITERATOR >
bool scoped_string_base < ITERATOR >::read_quoted(string_base < ITERATOR > & strValue) requires (sizeof(CHARACTER) == 1)
{
   if (!starts_with_quote(*this))
   {
      return false;
   }
   const char chQuote = *this->m_begin;
   const char * p = this->m_begin + 1;
   const char * pEnd = this->m_end;
   string_base < ITERATOR > str;
   while (p < pEnd && *p != 0)
   {
      if (*p == chQuote)
      {
         strValue = static_cast < string_base < ITERATOR > && >(str);
         this->m_begin = p + 1;
         this->m_erange &= ~(unsigned int) e_range_heap;
         return true;
      }
      if (*p == '\\')
      {
         if (p + 1 >= pEnd || p[1] == 0)
         {
            return false;
         }
         if (p[1] != '\\' && p[1] != '"')
         {
            str.append(p, 1);
         }
         p++;
      }
      str.append(p, 1);
      p++;
   }
   return false;
}

template < typename ITERATOR >
string_base < ITERATOR > scoped_string_base < ITERATOR >::consume_quoted_value() requires (sizeof(CHARACTER) == 1)
{
   if (!starts_with_quote(*this))
   {
      string_throw_parsing("Quote character is required here");
   }
   string_base < ITERATOR > strValue;
   if (!read_quoted(strValue))
   {
      string_throw_parsing("Quote character is required here, premature end");
   }
   return strValue;
}

template bool scoped_string_base < const char * >::read_quoted(string &);
template string scoped_string_base < const char * >::consume_quoted_value();
