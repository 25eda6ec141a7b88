#include "veru/property/property_set.h"

#include "veru/payload_text/nesting_guard.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <cstring>


namespace
{


   const char * line_find_character(const ::string & str, char ch)
   {

      return (const char *) std::memchr(str.m_begin, ch, (size_t) str.length());

   }


   ::string line_trimmed(const char * p, const char * pEnd)
   {

      ::string str(p, pEnd - p);

      str.trim();

      return str;

   }


   bool is_enclosed_in(const ::string & str, char ch)
   {

      return str.length() >= 2 && str.m_begin[0] == ch && str.m_end[-1] == ch;

   }


   ::string without_enclosing(const ::string & str)
   {

      return ::string(str.m_begin + 1, str.length() - 2);

   }


   ::string section_name(const ::string & strLine)
   {

      auto p = strLine.m_begin + 1;

      auto pEnd = strLine.m_end;

      while (pEnd > p && pEnd[-1] == ']')
      {

         pEnd--;

      }

      return ::string(p, pEnd - p);

   }


   bool is_name_start(char ch)
   {

      return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';

   }


   bool is_name_character(char ch)
   {

      return is_name_start(ch) || (ch >= '0' && ch <= '9');

   }


} // namespace


void property_set::parse_ini(const ::scoped_string & scopedstr)
{

   ::string_array straLine;

   straLine.add_lines(scopedstr);

   auto psetSection = this;

   for (auto & strRawLine : straLine)
   {

      auto strLine = strRawLine;

      strLine.trim();

      if (strLine.is_empty())
      {

         continue;

      }

      if (strLine.m_begin[0] == '[')
      {

         psetSection = &get_or_add_property(::atom(section_name(strLine))).as_property_set();

         continue;

      }

      auto pEquals = line_find_character(strLine, '=');

      if (!pEquals)
      {

         continue;

      }

      auto strKey = line_trimmed(strLine.m_begin, pEquals);

      if (strKey.is_empty())
      {

         continue;

      }

      psetSection->get_or_add_property(::atom(strKey)).assign_string(line_trimmed(pEquals + 1, strLine.m_end));

   }

}


void property_set::parse_key_value_lines(const ::scoped_string & scopedstr)
{

   ::string_array straLine;

   straLine.add_lines(scopedstr);

   for (auto & strLine : straLine)
   {

      auto pEquals = line_find_character(strLine, '=');

      auto pKeyEnd = pEquals ? pEquals : strLine.m_end;

      auto pValue = pKeyEnd;

      while (pValue < strLine.m_end && *pValue == '=')
      {

         pValue++;

      }

      auto strValue = line_trimmed(pValue, strLine.m_end);

      if (is_enclosed_in(strValue, '\''))
      {

         strValue = without_enclosing(strValue);

      }

      if (is_enclosed_in(strValue, '"'))
      {

         strValue = without_enclosing(strValue);

      }

      get_or_add_property(::atom(line_trimmed(strLine.m_begin, pKeyEnd))).assign_string(strValue);

   }

}


::string_array property_set::to_lines() const
{

   ::string_array stra;

   add_lines(stra, {});

   return stra;

}


void property_set::add_lines(::string_array & stra, const ::string & strPrefix) const
{

   nesting_guard guard;

   for (::collection::index i = 0; i < get_count(); i++)
   {

      auto & property = property_at(i);

      auto strKey = strPrefix + property.m_atom.as_string();

      if (property.get_type() == e_payload_property_set && !::is_null_address(property.m_ppropertyset))
      {

         property.m_ppropertyset->add_lines(stra, strKey + ".");

         continue;

      }

      stra.add(strKey + " = " + property.get_string());

   }

}


::string property_set::to_text() const
{

   return to_lines().join("\n");

}


::string property_set::implode_values(const ::scoped_string & scopedstrSeparator) const
{

   ::string str;

   for (::collection::index i = 0; i < get_count(); i++)
   {

      if (i > 0)
      {

         str += scopedstrSeparator;

      }

      str += property_at(i).get_string();

   }

   return str;

}


::string property_set::implode(const ::scoped_string & scopedstrKeySeparator, const ::scoped_string & scopedstrPairTerminator) const
{

   ::string str;

   for (::collection::index i = 0; i < get_count(); i++)
   {

      auto & property = property_at(i);

      str += property.m_atom.as_string();

      str += scopedstrKeySeparator;

      str += property.get_string();

      str += scopedstrPairTerminator;

   }

   return str;

}


void property_set::parse_assignments(const ::string_array & stra)
{

   for (auto & strItem : stra)
   {

      auto pEquals = line_find_character(strItem, '=');

      if (!pEquals || pEquals == strItem.m_begin)
      {

         continue;

      }

      ::string strKey(strItem.m_begin, pEquals - strItem.m_begin);

      ::string strValue(pEquals + 1, strItem.m_end - pEquals - 1);

      get_or_add_property(::atom(strKey)).assign_string(strValue);

   }

}


::string property_set::expand_variables(const ::scoped_string & scopedstr) const
{

   ::string str;

   auto p = scopedstr.m_begin;

   auto pEnd = scopedstr.m_end;

   if (!p)
   {

      return str;

   }

   while (p < pEnd)
   {

      if (*p == '\\')
      {

         auto pNext = p + 2 < pEnd ? p + 2 : pEnd;

         str.append(p, pNext - p);

         p = pNext;

         continue;

      }

      if (*p == '{' && p + 1 < pEnd && p[1] == '$')
      {

         auto pClose = (const char *) std::memchr(p + 2, '}', (size_t) (pEnd - p - 2));

         if (!pClose)
         {

            break;

         }

         auto pproperty = find_property(::atom(::string(p + 2, pClose - p - 2)));

         if (pproperty)
         {

            str += pproperty->get_string();

         }
         else
         {

            str.append(p, pClose + 1 - p);

         }

         p = pClose + 1;

         continue;

      }

      if (*p == '$' && p + 1 < pEnd && is_name_start(p[1]))
      {

         auto pName = p + 1;

         auto pNameEnd = pName;

         while (pNameEnd < pEnd && is_name_character(*pNameEnd))
         {

            pNameEnd++;

         }

         auto pproperty = find_property(::atom(::string(pName, pNameEnd - pName)));

         if (pproperty)
         {

            str += pproperty->get_string();

         }
         else
         {

            str.append(p, pNameEnd - p);

         }

         p = pNameEnd;

         continue;

      }

      str += *p;

      p++;

   }

   str.append(p, pEnd - p);

   return str;

}
