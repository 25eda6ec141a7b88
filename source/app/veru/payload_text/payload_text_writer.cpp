#include "veru/collection/numeric_array.h"
#include "veru/exception/not_implemented.h"
#include "veru/payload/payload.h"
#include "veru/payload/payload_array.h"
#include "veru/payload_text/nesting_guard.h"
#include "veru/payload_text/quoted_string.h"
#include "veru/property/property_set.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <charconv>
#include <cmath>


namespace
{


   const char * separator_text(bool bMultiLine)
   {

      return bMultiLine ? ", \r\n" : ", ";

   }


   const char * closing_break_text(bool bMultiLine)
   {

      return bMultiLine ? "\r\n" : "";

   }


   // "%f" (fixed, six decimals) with '.' whatever the locale; values below 1e-6 come out 0.000000.
   void append_fixed(::string & str, double d)
   {

      char sz[400];

      auto result = std::to_chars(sz, sz + sizeof(sz), d, std::chars_format::fixed, 6);

      str.append(sz, result.ptr - sz);

   }


   // No number text reads back as NaN or an infinity: NaN is written as null, and an infinity as a
   // number past the double range, which the reader's decimal conversion takes back to that infinity.
   // Otherwise the reader refuses the whole text and a settings file holding one would be lost.
   void append_double(::string & str, double d)
   {

      if (std::isnan(d))
      {

         str += "null";

         return;

      }

      if (std::isinf(d))
      {

         str += d < 0.0 ? "-1e999" : "1e999";

         return;

      }

      append_fixed(str, d);

   }


   bool is_integer_kind(int iKind)
   {

      auto iBase = iKind >= e_payload_reference ? iKind - e_payload_reference : iKind;

      return iBase >= e_payload_int8 && iBase <= e_payload_uint64;

   }


   // Kinds the number test does not know have no text form here.
   bool has_no_text_form(int iKind)
   {

      switch (iKind)
      {
      case e_payload_no_rank:
      case e_payload_float:
      case e_payload_range:
      case e_payload_range2:
      case e_payload_time_reference:
      case e_payload_value64_a:
      case e_payload_float_reference:
      case e_payload_double_reference:
         return true;
      default:
         break;
      }

      if (iKind < 0 || (iKind > e_payload_no_rank && iKind < e_payload_bool))
      {

         return true;

      }

      if (iKind > e_payload_uint64 && iKind < e_payload_float)
      {

         return true;

      }

      if (iKind > e_payload_double && iKind < e_payload_string)
      {

         return true;

      }

      if (iKind > e_payload_hls && iKind < e_payload_object)
      {

         return true;

      }

      if (iKind > e_payload_object_2008 && iKind < e_payload_bool_reference)
      {

         return true;

      }

      return iKind > e_payload_double_reference || (iKind > e_payload_uint64_reference && iKind < e_payload_float_reference);

   }


   template < typename ARRAY >
   void append_integer_array(::string & str, const ARRAY * pa, bool bMultiLine)
   {

      str += '[';

      if (pa)
      {

         for (::collection::index i = 0; i < pa->get_count(); i++)
         {

            if (i > 0)
            {

               str += separator_text(bMultiLine);

            }

            str.append_format("%lld", (long long) pa->element_at(i));

         }

      }

      str += closing_break_text(bMultiLine);

      str += ']';

   }


   void append_string_array(::string & str, const ::string_array * pstra, bool bMultiLine)
   {

      str += '[';

      if (pstra)
      {

         for (::collection::index i = 0; i < pstra->get_count(); i++)
         {

            if (i > 0)
            {

               str += separator_text(bMultiLine);

            }

            append_quoted_text(str, pstra->element_at(i));

         }

      }

      str += closing_break_text(bMultiLine);

      str += ']';

   }


   void append_payload_array(::string & str, const ::payload_array * ppayloada, bool bMultiLine)
   {

      nesting_guard guard;

      str += '[';

      if (ppayloada)
      {

         for (::collection::index i = 0; i < ppayloada->get_count(); i++)
         {

            if (i > 0)
            {

               str += separator_text(bMultiLine);

            }

            ppayloada->element_at(i).append_network_payload(str, bMultiLine);

         }

      }

      str += closing_break_text(bMultiLine);

      str += ']';

   }


   template < typename TYPE >
   const TYPE * held_or_null(const TYPE * p)
   {

      return ::is_null_address(p) ? nullptr : p;

   }


} // namespace


void payload::append_network_payload(::string & str, bool bMultiLine) const
{

   auto iKind = (int) m_etype;

   if (has_no_text_form(iKind))
   {

      throw ::not_implemented("payload kind without a text form");

   }

   switch (m_etype)
   {
   case e_payload_null:
      str += "null";
      return;
   case e_payload_bool:
      str += m_b ? "true" : "false";
      return;
   case e_payload_double:
      append_double(str, m_d);
      return;
   case e_payload_hls:
      str += "\"hls://";
      append_fixed(str, m_hls.m_dHue);
      str += ':';
      append_fixed(str, m_hls.m_dLightness);
      str += ':';
      append_fixed(str, m_hls.m_dSaturation);
      str += '"';
      return;
   case e_payload_string_array:
      append_string_array(str, held_or_null(m_pstra), bMultiLine);
      return;
   case e_payload_int_array:
      append_integer_array(str, held_or_null(m_pia), bMultiLine);
      return;
   case e_payload_int64_array:
      append_integer_array(str, held_or_null(m_pi64a), bMultiLine);
      return;
   case e_payload_payload_array:
      append_payload_array(str, held_or_null(m_ppayloada), bMultiLine);
      return;
   case e_payload_property_set:
      if (held_or_null(m_ppropertyset))
      {
         m_ppropertyset->write_json(str, bMultiLine);
      }
      else
      {
         ::property_set().write_json(str, bMultiLine);
      }
      return;
   default:
      break;
   }

   if (is_integer_kind(iKind) || iKind == e_payload_value32)
   {

      str += as_string();

      return;

   }

   append_quoted_text(str, as_string());

}


::string payload::get_network_payload() const
{

   ::string str;

   append_network_payload(str, true);

   return str;

}


// Keys are escaped like strings: a key holding `"` must read back (the reader unescapes it).
void property_set::write_json(::string & str, bool bMultiLine) const
{

   nesting_guard guard;

   str += '{';

   for (::collection::index i = 0; i < get_count(); i++)
   {

      if (i > 0)
      {

         str += separator_text(bMultiLine);

      }

      auto & property = property_at(i);

      append_quoted_text(str, property.m_atom.as_string());

      str += ": ";

      property.append_network_payload(str, bMultiLine);

   }

   str += closing_break_text(bMultiLine);

   str += '}';

}


::string property_set::get_network_payload() const
{

   ::string str;

   write_json(str, true);

   return str;

}
