#include "veru/payload/payload.h"

#include "veru/collection/numeric_array.h"
#include "veru/payload/payload_array.h"
#include "veru/payload/text_order.h"
#include "veru/string/range.h"
#include "veru/string_array/string_array.h"


namespace
{


   int array_order_sign(long long i)
   {

      return i < 0 ? -1 : (i > 0 ? 1 : 0);

   }


   // The shorter first; an empty array after a non-empty one.
   int int_array_order(const ::int_array & ia1, const ::int_array & ia2)
   {

      auto c1 = ia1.get_count();

      auto c2 = ia2.get_count();

      if (c1 == 0 || c2 == 0)
      {

         return array_order_sign((c1 == 0) - (c2 == 0));

      }

      auto cCommon = c1 < c2 ? c1 : c2;

      for (::collection::index i = 0; i < cCommon; i++)
      {

         if (ia1[i] != ia2[i])
         {

            return ia1[i] < ia2[i] ? -1 : 1;

         }

      }

      return array_order_sign(c1 - c2);

   }


   int string_array_order(const ::string_array & stra1, const ::string_array & stra2, bool bIgnoreCase)
   {

      if (bIgnoreCase)
      {

         return stra1.case_insensitive_compare(::range < ::string * >(stra2.m_begin, stra2.m_end));

      }

      return stra1.compare(stra2);

   }


   const ::int_array * held_int_array(const ::payload & payload)
   {

      return payload.m_etype == e_payload_int_array && !::is_null_address(payload.m_pia) ? payload.m_pia : nullptr;

   }


   ::int_array g_iaEmpty;


   const ::int_array & int_array_of(const ::payload & payload)
   {

      auto pia = held_int_array(payload);

      return pia ? *pia : g_iaEmpty;

   }


   int payload_order(const ::payload & payload1, const ::payload & payload2, bool bIgnoreCase)
   {

      auto etype1 = payload1.m_etype;

      auto etype2 = payload2.m_etype;

      if (etype1 == e_payload_int_array && etype2 == e_payload_int_array)
      {

         return int_array_order(int_array_of(payload1), int_array_of(payload2));

      }

      if (etype1 == e_payload_int_array || etype2 == e_payload_int_array)
      {

         return string_array_order(payload1.get_string_array(), payload2.get_string_array(), false);

      }

      if (etype1 == e_payload_string_array)
      {

         return string_array_order(payload1.get_string_array(), payload2.get_string_array(), bIgnoreCase);

      }

      if (etype1 == e_payload_payload_array || etype2 == e_payload_payload_array)
      {

         if (bIgnoreCase)
         {

            return string_array_order(payload1.get_string_array(), payload2.get_string_array(), true);

         }

         return payload1.get_payload_array().compare(payload2.get_payload_array());

      }

      auto str1 = payload1.get_string();

      auto str2 = payload2.get_string();

      return bIgnoreCase ? ::case_insensitive_order(str1, str2) : ::exact_order(str1, str2);

   }


} // namespace


int payload::order_ignoring_case(const payload & payload) const
{

   return payload_order(*this, payload, true);

}


int payload::order(const payload & payload) const
{

   return payload_order(*this, payload, false);

}


bool payload::equals(const ::scoped_string & scopedstr) const
{

   return order(::payload(::string(scopedstr))) == 0;

}


bool payload::begins(const ::scoped_string & scopedstr) const
{

   if (scopedstr.is_empty())
   {

      return true;

   }

   auto str = get_string();

   auto c = scopedstr.length();

   return str.length() >= c && ::string_order(str.begin(), scopedstr.begin(), c) == 0;

}
