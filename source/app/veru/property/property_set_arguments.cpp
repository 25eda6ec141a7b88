#include "veru/property/property_set.h"
#include "veru/property/property_set_argument.h"

#include "veru/payload_text/url_coding.h"
#include "veru/scan/split_arguments.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <cstring>


namespace
{


   // Names come from network arguments and command lines: a crafted name would
   // nest sets without bound.
   constexpr long long dotted_name_length_limit = 4096;
   constexpr ::collection::count dotted_name_piece_limit = 64;


   // An empty text may have no address at all, which memchr must not be given.
   const char * argument_find_character(const ::scoped_string & scopedstr, char ch)
   {

      if (scopedstr.is_empty())
      {

         return nullptr;

      }

      return (const char *) std::memchr(scopedstr.m_begin, ch, (size_t) scopedstr.length());

   }


   bool argument_begins_with(const ::string & str, const char * pszPrefix)
   {

      auto iLength = (long long) std::strlen(pszPrefix);

      return str.length() >= iLength && std::memcmp(str.m_begin, pszPrefix, (size_t) iLength) == 0;

   }


   // The length of the dashes that make an argument an option: 2, 1 or 0.
   ::collection::index option_name_start(const ::string & str)
   {

      if (argument_begins_with(str, "--"))
      {

         return 2;

      }

      return argument_begins_with(str, "-") ? 1 : 0;

   }


   const char * boolean_option_value(const ::string & str)
   {

      if (::string::equals_ci_c_string(str, "YES") || ::string::equals_ci_c_string(str, "TRUE"))
      {

         return "true";

      }

      if (::string::equals_ci_c_string(str, "NO") || ::string::equals_ci_c_string(str, "FALSE"))
      {

         return "false";

      }

      return nullptr;

   }


   bool has_equals_before_quote(const ::string & str)
   {

      for (auto p = str.m_begin; p < str.m_end; p++)
      {

         if (*p == '"' || *p == '\'')
         {

            return false;

         }

         if (*p == '=')
         {

            return true;

         }

      }

      return false;

   }


} // namespace


void property_set::set_argument(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue)
{

   if (scopedstrName.length() > dotted_name_length_limit)
   {

      return;

   }

   ::string_array straPiece;

   straPiece.explode(scopedstrName, ".", true);

   if (straPiece.is_empty() || straPiece.get_count() > dotted_name_piece_limit)
   {

      return;

   }

   auto pset = this;

   for (::collection::index i = 0; i + 1 < straPiece.get_count(); i++)
   {

      pset = &pset->get_or_add_property(::atom(straPiece[i])).as_property_set();

   }

   ::atom atomLast(straPiece.last());

   if (scopedstrValue.is_empty())
   {

      auto & property = pset->get_or_add_property(atomLast);

      if (property.get_type() != e_payload_present)
      {

         property.set_kind(e_payload_present, false);

      }

      return;

   }

   ::string strValue(scopedstrValue);

   auto pproperty = pset->find_property(atomLast);

   // A list of two or more never equals one value: a repeat is appended without comparing it
   // with the whole list, which made a long run of repeats quadratic.
   if (pproperty && pproperty->get_type() == e_payload_string_array && pproperty->holds_value())
   {

      pproperty->string_array_reference().add(strValue);

      return;

   }

   if (pproperty && pproperty->holds_value() && !pproperty->equals(strValue))
   {

      pproperty->string_array_reference().add(strValue);

      return;

   }

   pset->get_or_add_property(atomLast).assign_string(strValue);

}


void property_set::parse_network_arguments(const ::scoped_string & scopedstr)
{

   auto p = scopedstr.m_begin;

   if (!p)
   {

      return;

   }

   auto pEnd = scopedstr.m_end;

   while (p < pEnd)
   {

      auto pPairEnd = p;

      while (pPairEnd < pEnd && *pPairEnd != '&' && *pPairEnd != '?')
      {

         pPairEnd++;

      }

      ::scoped_string scopedstrPair(p, pPairEnd - p);

      if (!scopedstrPair.is_empty())
      {

         auto pEquals = argument_find_character(scopedstrPair, '=');

         auto pNameEnd = pEquals ? pEquals : pPairEnd;

         auto strName = ::url::decode(::scoped_string(p, pNameEnd - p));

         auto strValue = pEquals ? ::url::decode(::scoped_string(pEquals + 1, pPairEnd - pEquals - 1)) : ::string();

         set_argument(strName, strValue);

      }

      if (pPairEnd >= pEnd)
      {

         return;

      }

      p = pPairEnd + 1;

   }

}


void property_set::parse_url_arguments(const ::scoped_string & scopedstr)
{

   if (!scopedstr.m_begin)
   {

      return;

   }

   auto pQuestion = argument_find_character(scopedstr, '?');

   if (!pQuestion)
   {

      parse_network_arguments(scopedstr);

      return;

   }

   parse_network_arguments(::scoped_string(pQuestion + 1, scopedstr.m_end - pQuestion - 1));

}


void property_set::get_network_arguments(::string & str) const
{

   for (::collection::index i = 0; i < get_count(); i++)
   {

      auto & property = property_at(i);

      if (!str.is_empty())
      {

         str += '&';

      }

      str += ::url::encode(property.m_atom.as_string());

      str += '=';

      str += ::url::encode(property.as_string(""));

   }

}


namespace
{


   void read_assignment(::property_set & set, const ::string & strArgument, ::collection::index iNameStart)
   {

      ::scoped_string scopedstrOption(strArgument.m_begin + iNameStart, strArgument.length() - iNameStart);

      auto pEquals = argument_find_character(scopedstrOption, '=');

      if (!pEquals)
      {

         set.set_argument(scopedstrOption, "");

         return;

      }

      ::string strName(scopedstrOption.m_begin, pEquals - scopedstrOption.m_begin);

      auto pValue = pEquals + 1;

      ::scoped_string scopedstrValue(pValue, scopedstrOption.m_end - pValue);

      auto pQuote = argument_find_character(scopedstrOption, '"');

      if (pQuote == pValue)
      {

         set.set_argument(strName, scopedstrValue.consume_quoted_value());

         return;

      }

      set.set_argument(strName, scopedstrValue);

   }


} // namespace


void pair_boolean_options(::property_set & set, ::string_array & stra)
{

   for (::collection::index i = 0; i + 1 < stra.get_count();)
   {

      auto iNameStart = option_name_start(stra[i]);

      auto pszValue = iNameStart > 0 ? boolean_option_value(stra[i + 1]) : nullptr;

      ::string strName(stra[i].m_begin + iNameStart, stra[i].length() - iNameStart);

      if (!pszValue || strName.is_empty())
      {

         i++;

         continue;

      }

      set.set_argument(strName, pszValue);

      stra.erase(i, 2);

   }

}


void parse_argument(::property_set & set, const ::string & strArgument, ::payload & payloadExtra)
{

   auto iNameStart = option_name_start(strArgument);

   if (iNameStart > 0 || has_equals_before_quote(strArgument))
   {

      read_assignment(set, strArgument, iNameStart);

   }
   else if (payloadExtra.is_empty())
   {

      payloadExtra.assign_string(strArgument);

   }
   else
   {

      payloadExtra.string_array_reference().add(strArgument);

   }

}


void property_set::parse_command_line(const ::scoped_string & scopedstr, ::payload & payloadExtra, ::string & strFirstArgument)
{

   if (!scopedstr.m_begin || scopedstr.is_empty())
   {

      return;

   }

   auto stra = ::split_arguments(scopedstr);

   if (stra.is_empty())
   {

      return;

   }

   strFirstArgument = stra[0];

   ::pair_boolean_options(*this, stra);

   for (::collection::index i = 1; i < stra.get_count(); i++)
   {

      ::parse_argument(*this, stra[i], payloadExtra);

   }

}
