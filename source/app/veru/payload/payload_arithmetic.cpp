#include "veru/payload/payload.h"

#include "veru/collection/numeric_array.h"
#include "veru/exception/exception.h"
#include "veru/exception/not_implemented.h"
#include "veru/payload/payload_array.h"
#include "veru/string/range.h"
#include "veru/string_array/string_array.h"

#include <limits>


namespace
{


   bool is_arithmetic_blank(char ch)
   {

      return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

   }


   bool is_arithmetic_digit(char ch)
   {

      return ch >= '0' && ch <= '9';

   }


   // The text with blanks trimmed from both ends, as [p, pEnd).
   void arithmetic_trimmed(const ::string & str, const char *& p, const char *& pEnd)
   {

      p = str.begin();

      pEnd = str.end();

      if (::is_null_address(p) || pEnd <= p)
      {

         pEnd = p;

         return;

      }

      while (p < pEnd && is_arithmetic_blank(*p)) p++;

      while (pEnd > p && is_arithmetic_blank(pEnd[-1])) pEnd--;

   }


   void skip_digits(const char *& p, const char * pEnd)
   {

      while (p < pEnd && is_arithmetic_digit(*p)) p++;

   }


   // The trimmed text must start with a sign or a digit; the cursor ends after the leading digits.
   bool take_sign_or_digits(const ::string & str, const char *& p, const char *& pEnd)
   {

      arithmetic_trimmed(str, p, pEnd);

      if (p == pEnd || !(*p == '+' || *p == '-' || is_arithmetic_digit(*p)))
      {

         return false;

      }

      skip_digits(++p, pEnd);

      return true;

   }


   bool is_exponent_mark(char ch)
   {

      return ch == 'e' || ch == 'E';

   }


   // After the exponent mark: blanks, then '.' and digits, or digits with an optional fraction, to the end.
   bool is_exponent_tail(const char * p, const char * pEnd)
   {

      while (p < pEnd && is_arithmetic_blank(*p)) p++;

      if (p == pEnd)
      {

         return true;

      }

      if (*p == '.')
      {

         skip_digits(++p, pEnd);

         return p == pEnd;

      }

      if (!is_arithmetic_digit(*p))
      {

         return false;

      }

      skip_digits(p, pEnd);

      if (p < pEnd && *p == '.')
      {

         skip_digits(++p, pEnd);

      }

      return p == pEnd;

   }


   bool is_rank_integer(::enum_payload e) { return e >= e_payload_int8 && e <= e_payload_uint64; }
   bool is_integer_reference(::enum_payload e) { return e >= e_payload_int8_reference && e <= e_payload_uint64_reference; }
   bool is_floating_reference(::enum_payload e) { return e == e_payload_float_reference || e == e_payload_double_reference; }


   ::enum_payload own_integer_rank(::enum_payload e)
   {

      if (e == e_payload_bool) return e_payload_int8;

      if (is_rank_integer(e) || is_integer_reference(e)) return e;

      return e_payload_no_rank;

   }


   ::enum_payload operand_integer_rank(::enum_payload e)
   {

      if (e == e_payload_bool) return e_payload_int8;

      if (is_rank_integer(e)) return e;

      if (is_integer_reference(e)) return (::enum_payload) (e - e_payload_reference);

      return e_payload_no_rank;

   }


   ::enum_payload own_floating_rank(::enum_payload e)
   {

      if (e == e_payload_bool) return e_payload_int8;

      if (e == e_payload_float || e == e_payload_double || is_floating_reference(e)) return e;

      return e_payload_no_rank;

   }


   ::enum_payload operand_floating_rank(::enum_payload e)
   {

      if (e == e_payload_bool) return e_payload_int8;

      if (e == e_payload_float || e == e_payload_double) return e;

      if (is_floating_reference(e)) return (::enum_payload) (e - e_payload_reference);

      return e_payload_no_rank;

   }


   ::enum_payload larger(::enum_payload e1, ::enum_payload e2)
   {

      return e1 > e2 ? e1 : e2;

   }


   [[noreturn]] void throw_unexpected_promotion()
   {

      throw ::exception(::e_status(-2), "unexpected result from cast/promotion");

   }


   // The next wider kind of a widening integer kind, and its range.
   struct widening
   {

      ::enum_payload m_etypeWider;
      long long m_iMinimum;
      long long m_iMaximum;

   };


   bool find_widening(::enum_payload etype, widening & w)
   {

      switch (etype)
      {
      case e_payload_int8: w = { e_payload_int16, -128, 127 }; return true;
      case e_payload_uint8: w = { e_payload_uint16, 0, 255 }; return true;
      case e_payload_int16: w = { e_payload_int32, -32768, 32767 }; return true;
      case e_payload_uint16: w = { e_payload_uint32, 0, 65535 }; return true;
      case e_payload_int32: w = { e_payload_int64, -2147483648LL, 2147483647LL }; return true;
      // A uint32 sum of 4294967295 or more widens.
      case e_payload_uint32: w = { e_payload_uint64, 0, 4294967294LL }; return true;
      default: return false;
      }

   }


   // The operand at the width of the kind, by the conversion of that width.
   long long operand_at_width(::enum_payload etype, const ::payload & payload)
   {

      switch (etype)
      {
      case e_payload_int8: return (signed char) payload.as_byte();
      case e_payload_uint8: return payload.as_byte();
      case e_payload_int16: return payload.as_short();
      case e_payload_uint16: return (unsigned short) payload.as_short();
      case e_payload_int32: return payload.as_int();
      case e_payload_uint32: return payload.as_uint();
      case e_payload_int64: return payload.as_int64();
      default: return (long long) payload.as_uint64();
      }

   }


   long long held_at_width(const ::payload & payload)
   {

      switch (payload.m_etype)
      {
      case e_payload_int8: return payload.m_i8;
      case e_payload_uint8: return payload.m_u8;
      case e_payload_int16: return payload.m_i16;
      case e_payload_uint16: return payload.m_u16;
      case e_payload_int32: return payload.m_i;
      case e_payload_uint32: return payload.m_u;
      default: return payload.m_i64;
      }

   }


   void store_at_width(::payload & payload, long long i)
   {

      switch (payload.m_etype)
      {
      case e_payload_int8: payload.m_i8 = (signed char) i; break;
      case e_payload_uint8: payload.m_u8 = (unsigned char) i; break;
      case e_payload_int16: payload.m_i16 = (short) i; break;
      case e_payload_uint16: payload.m_u16 = (unsigned short) i; break;
      case e_payload_int32: payload.m_i = (int) i; break;
      case e_payload_uint32: payload.m_u = (unsigned int) i; break;
      default: payload.m_i64 = i; break;
      }

   }


   ::payload truth_as_int8(bool b)
   {

      ::payload payload;

      payload.set_kind(e_payload_int8, false);

      payload.m_i8 = b ? 1 : 0;

      return payload;

   }


   // Adds into an integer kind, widening while the sum leaves the kind's range.
   void add_widening(::payload & payload, const ::payload & payloadOperand)
   {

      while (true)
      {

         auto etype = payload.m_etype;

         if (etype == e_payload_int64 || etype == e_payload_uint64)
         {

            // 64-bit sums wrap.
            payload.m_u64 = payload.m_u64 + (unsigned long long) operand_at_width(etype, payloadOperand);

            return;

         }

         widening w;

         if (!find_widening(etype, w))
         {

            throw_unexpected_promotion();

         }

         long long iSum = held_at_width(payload) + operand_at_width(etype, payloadOperand);

         if (iSum >= w.m_iMinimum && iSum <= w.m_iMaximum)
         {

            store_at_width(payload, iSum);

            return;

         }

         payload.set_kind(w.m_etypeWider, true);

      }

   }


   // Adds into the target of an integer reference by the target's width, wrapping.
   void add_into_reference(::payload & payload, const ::payload & payloadOperand)
   {

      if (::is_null_address(payload.m_pb))
      {

         return;

      }

      auto etypeTarget = (::enum_payload) (payload.m_etype - e_payload_reference);

      auto i = (unsigned long long) operand_at_width(etypeTarget, payloadOperand);

      switch (etypeTarget)
      {
      case e_payload_int8: *payload.m_pi8 = (signed char) ((unsigned long long) *payload.m_pi8 + i); break;
      case e_payload_uint8: *payload.m_pu8 = (unsigned char) (*payload.m_pu8 + i); break;
      case e_payload_int16: *payload.m_pi16 = (short) ((unsigned long long) *payload.m_pi16 + i); break;
      case e_payload_uint16: *payload.m_pu16 = (unsigned short) (*payload.m_pu16 + i); break;
      case e_payload_int32: *payload.m_pi = (int) ((unsigned long long) *payload.m_pi + i); break;
      case e_payload_uint32: *payload.m_pu = (unsigned int) (*payload.m_pu + i); break;
      case e_payload_int64: *payload.m_pi64 = (long long) ((unsigned long long) *payload.m_pi64 + i); break;
      default: *payload.m_pu64 = *payload.m_pu64 + i; break;
      }

   }


   // Adds a floating operand into a float or double kind or reference.
   void add_floating_into(::payload & payload, const ::payload & payloadOperand)
   {

      switch (payload.m_etype)
      {
      case e_payload_float: payload.m_f += payloadOperand.as_float(); return;
      case e_payload_double: payload.m_d += payloadOperand.as_double(); return;
      case e_payload_float_reference:
         if (!::is_null_address(payload.m_pf)) *payload.m_pf += payloadOperand.as_float();
         return;
      case e_payload_double_reference:
         if (!::is_null_address(payload.m_pd)) *payload.m_pd += payloadOperand.as_double();
         return;
      default:
         return;
      }

   }


   template < typename ARRAY >
   void add_decimal_texts(::string_array & stra, const ARRAY & a)
   {

      for (auto i : a)
      {

         ::string str;

         str.format("%lld", (long long) i);

         stra.add(str);

      }

   }


   // Each element converted to the array's element type (or to a payload).
   template < typename ELEMENT, typename TARGET, typename SOURCE >
   void add_converted(TARGET & target, const SOURCE & source)
   {

      for (const auto & element : source)
      {

         target.add(ELEMENT(element));

      }

   }


   void add_to_string_array(::string_array & stra, const ::payload & payload)
   {

      switch (payload.m_etype)
      {
      case e_payload_string_array: stra.append(payload.held_string_array()); return;
      case e_payload_int_array: add_decimal_texts(stra, payload.held_int_array()); return;
      case e_payload_int64_array: add_decimal_texts(stra, payload.held_int64_array()); return;
      case e_payload_payload_array: stra.add_texts(payload.held_payload_array()); return;
      default: stra.add(payload.get_string()); return;
      }

   }


   void add_to_int_array(::int_array & ia, const ::payload & payload)
   {

      switch (payload.m_etype)
      {
      case e_payload_int_array: ia.append(payload.held_int_array()); return;
      case e_payload_int64_array: add_converted < int >(ia, payload.held_int64_array()); return;
      default: ia.add(payload.as_int()); return;
      }

   }


   void add_to_int64_array(::int64_array & i64a, const ::payload & payload)
   {

      switch (payload.m_etype)
      {
      case e_payload_int64_array: i64a.append(payload.held_int64_array()); return;
      case e_payload_int_array: add_converted < long long >(i64a, payload.held_int_array()); return;
      default: i64a.add(payload.as_int64()); return;
      }

   }


   void add_to_payload_array(::payload_array & payloada, const ::payload & payload)
   {

      switch (payload.m_etype)
      {
      case e_payload_payload_array: payloada.add_all(payload.held_payload_array()); return;
      case e_payload_int_array: add_converted < ::payload >(payloada, payload.held_int_array()); return;
      case e_payload_int64_array: add_converted < ::payload >(payloada, payload.held_int64_array()); return;
      case e_payload_string_array: add_converted < ::payload >(payloada, payload.held_string_array()); return;
      default: payloada.add(payload); return;
      }

   }


   bool is_container_with_null(const ::payload & payload)
   {

      return payload.m_etype >= e_payload_string_array && payload.m_etype <= e_payload_int64_array && ::is_null_address(payload.m_pparticle);

   }


} // namespace


bool payload::is_integer() const
{

   if (m_etype == e_payload_int32 || m_etype == e_payload_int64)
   {

      return true;

   }

   auto str = get_string();

   const char * p;

   const char * pEnd;

   return take_sign_or_digits(str, p, pEnd) && p == pEnd;

}


bool payload::is_number() const
{

   if (m_etype == e_payload_float || m_etype == e_payload_double)
   {

      return true;

   }

   auto str = get_string();

   const char * p;

   const char * pEnd;

   if (!take_sign_or_digits(str, p, pEnd))
   {

      return false;

   }

   if (p == pEnd)
   {

      return true;

   }

   if (*p == '.')
   {

      skip_digits(++p, pEnd);

      if (p == pEnd)
      {

         return true;

      }

      return is_exponent_mark(*p) && is_exponent_tail(p + 1, pEnd);

   }

   while (p < pEnd && is_arithmetic_blank(*p)) p++;

   return p < pEnd && is_exponent_mark(*p) && is_exponent_tail(p + 1, pEnd);

}


bool payload::is_number_kind() const
{

   auto e = m_etype;

   if (is_rank_integer(e) || is_integer_reference(e) || e == e_payload_double || e == e_payload_value32 || e == e_payload_hls)
   {

      return true;

   }

   if ((e >= e_payload_nothing && e <= e_payload_empty_5) || e == e_payload_bool || e == e_payload_string
      || e == e_payload_string_reference || e == e_payload_time || e == e_payload_atom || e == e_payload_atom_reference
      || e == e_payload_value64_b || (e >= e_payload_object && e <= e_payload_path) || e == e_payload_bool_reference)
   {

      return false;

   }

   throw ::not_implemented();

}


payload & payload::add(const payload & payload)
{

   if (&payload == this)
   {

      ::payload payloadCopy(payload);

      return add(payloadCopy);

   }

   if (m_etype >= e_payload_string_array && m_etype <= e_payload_int64_array && m_etype != e_payload_property_set)
   {

      return add_to_container(payload);

   }

   // A truth value takes the integer path through its text, 0 or 1, while the number conversions
   // give 0 for it: each side adds as the int8 of its value (a truth value's rank), so none is lost.
   if (payload.m_etype == e_payload_bool)
   {

      return add(truth_as_int8(payload.m_b));

   }

   if (m_etype == e_payload_bool)
   {

      *this = truth_as_int8(m_b);

   }

   if (is_integer())
   {

      return add_integer(payload);

   }

   if (is_number())
   {

      return add_floating(payload);

   }

   return concatenate(payload);

}


payload & payload::add_to_container(const payload & payload)
{

   if (is_container_with_null(payload))
   {

      return *this;

   }

   switch (m_etype)
   {
   case e_payload_string_array: add_to_string_array(string_array_reference(), payload); break;
   case e_payload_int_array: add_to_int_array(int_array_reference(), payload); break;
   case e_payload_int64_array: add_to_int64_array(int64_array_reference(), payload); break;
   default: add_to_payload_array(payload_array_reference(), payload); break;
   }

   return *this;

}


payload & payload::add_integer(const payload & payload)
{

   if (payload.is_integer())
   {

      auto etypeResult = larger(own_integer_rank(m_etype), operand_integer_rank(payload.m_etype));

      if (is_integer_reference(etypeResult))
      {

         add_into_reference(*this, payload);

         return *this;

      }

      if (!is_rank_integer(etypeResult))
      {

         throw_unexpected_promotion();

      }

      set_kind(etypeResult, true);

      add_widening(*this, payload);

      return *this;

   }

   if (payload.is_number())
   {

      auto etypeResult = larger(operand_floating_rank(payload.m_etype), own_integer_rank(m_etype));

      if (is_integer_reference(etypeResult))
      {

         add_into_reference(*this, payload);

         return *this;

      }

      if (etypeResult != e_payload_float && etypeResult != e_payload_double)
      {

         throw_unexpected_promotion();

      }

      set_kind(etypeResult, true);

      add_floating_into(*this, payload);

      return *this;

   }

   return concatenate(payload);

}


payload & payload::add_floating(const payload & payload)
{

   ::enum_payload etypeOperand;

   if (payload.is_integer())
   {

      etypeOperand = operand_integer_rank(payload.m_etype);

   }
   else if (payload.is_number())
   {

      etypeOperand = operand_floating_rank(payload.m_etype);

   }
   else
   {

      return concatenate(payload);

   }

   auto etypeResult = larger(own_floating_rank(m_etype), etypeOperand);

   if (!is_floating_reference(etypeResult) && etypeResult != e_payload_float && etypeResult != e_payload_double)
   {

      throw_unexpected_promotion();

   }

   if (!is_floating_reference(etypeResult))
   {

      set_kind(etypeResult, true);

   }

   add_floating_into(*this, payload);

   return *this;

}


payload & payload::concatenate(const payload & payload)
{

   if (payload.m_etype != e_payload_string && payload.m_etype != e_payload_string_reference && payload.m_etype != e_payload_path)
   {

      throw ::not_implemented("yet to be done");

   }

   auto str = get_string() + payload.get_string();

   reset();

   assign_string(str);

   return *this;

}
