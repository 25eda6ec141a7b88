#include "veru/scalar/number.h"

#include <cstring>


namespace
{


   template < typename TYPE >
   TYPE read_value(const unsigned char * p)
   {

      TYPE t;

      ::memcpy(&t, p, sizeof(t));

      return t;

   }


   template < typename TYPE >
   void write_value(unsigned char * p, TYPE t)
   {

      ::memcpy(p, &t, sizeof(t));

   }


   // A cast of NaN or of a value outside the range is undefined: those get 0 or the bound.
   long long truncated_to_int64(double d)
   {

      if (d != d)
      {

         return 0;

      }

      if (d >= 9223372036854775808.0)
      {

         return 0x7FFFFFFFFFFFFFFFll;

      }

      if (d < -9223372036854775808.0)
      {

         return (long long) 0x8000000000000000ull;

      }

      return (long long) d;

   }


   // Truncated toward zero into 64 bits, as unsigned: values of 2^63 and above lose the top
   // bit before the conversion and get it back after; values of 2^64 and above give the bound.
   unsigned long long double_to_uint64(double d)
   {

      constexpr double TWO_POW_63 = 9223372036854775808.0;

      if (d >= 2.0 * TWO_POW_63)
      {

         return 0xFFFFFFFFFFFFFFFFull;

      }

      if (d >= TWO_POW_63)
      {

         return (unsigned long long) (long long) (d - TWO_POW_63) | 0x8000000000000000ull;

      }

      return (unsigned long long) truncated_to_int64(d);

   }


} // namespace


::number number::from_int64(::enum_number etype, long long i)
{

   ::number n(etype);

   n.set_int64(i);

   return n;

}


::number number::from_double(::enum_number etype, double d)
{

   ::number n(etype);

   n.set_double(d);

   return n;

}


void number::store_bits(unsigned long long u)
{

   switch (m_etype)
   {
   case ::e_number_i8:
   case ::e_number_u8:
      write_value < unsigned char >(m_value, (unsigned char) u);
      break;
   case ::e_number_i16:
   case ::e_number_u16:
      write_value < unsigned short >(m_value, (unsigned short) u);
      break;
   case ::e_number_i32:
   case ::e_number_u32:
      write_value < unsigned int >(m_value, (unsigned int) u);
      break;
   case ::e_number_i64:
   case ::e_number_u64:
      write_value < unsigned long long >(m_value, u);
      break;
   default:
      break;
   }

}


void number::set_double(double d)
{

   switch (m_etype)
   {
   case ::e_number_float:
      write_value < float >(m_value, (float) d);
      return;
   case ::e_number_double:
      write_value < double >(m_value, d);
      return;
   case ::e_number_u32:
   case ::e_number_i64:
      store_bits((unsigned long long) truncated_to_int64(d));
      return;
   case ::e_number_u64:
      store_bits(double_to_uint64(d));
      return;
   default:
      // The narrow codes keep the low bits of the truncated integer.
      store_bits((unsigned long long) (unsigned int) truncated_to_int64(d));
      return;
   }

}


void number::set_int64(long long i)
{

   switch (m_etype)
   {
   case ::e_number_float:
      write_value < float >(m_value, (float) i);
      return;
   case ::e_number_double:
      write_value < double >(m_value, (double) i);
      return;
   default:
      store_bits((unsigned long long) i);
      return;
   }

}


unsigned long long number::get_uint64() const
{

   if (m_etype == ::e_number_u64)
   {

      return read_value < unsigned long long >(m_value);

   }

   return (unsigned long long) get_int64();

}


// Every code converted to the result type the way a cast converts it (floating values truncate).
template < typename RESULT >
RESULT number::value_as() const
{

   switch (m_etype)
   {
   case ::e_number_i8: return (RESULT) read_value < signed char >(m_value);
   case ::e_number_u8: return (RESULT) read_value < unsigned char >(m_value);
   case ::e_number_i16: return (RESULT) read_value < short >(m_value);
   case ::e_number_u16: return (RESULT) read_value < unsigned short >(m_value);
   case ::e_number_i32: return (RESULT) read_value < int >(m_value);
   case ::e_number_u32: return (RESULT) read_value < unsigned int >(m_value);
   case ::e_number_i64: return (RESULT) read_value < long long >(m_value);
   case ::e_number_u64: return (RESULT) read_value < unsigned long long >(m_value);
   case ::e_number_float: return (RESULT) read_value < float >(m_value);
   case ::e_number_double: return (RESULT) read_value < double >(m_value);
   default: return 0;
   }

}


double number::get_double() const
{

   return value_as < double >();

}


long long number::get_int64() const
{

   return as_int64(*this);

}


int number::compare_integers(const ::number & a, const ::number & b)
{

   // A negative value is below every unsigned one; otherwise both fit in 64 unsigned bits.
   bool bNegativeA = !a.is_unsigned() && a.get_int64() < 0;

   bool bNegativeB = !b.is_unsigned() && b.get_int64() < 0;

   if (bNegativeA != bNegativeB)
   {

      return bNegativeA ? -1 : 1;

   }

   if (bNegativeA)
   {

      auto iA = a.get_int64();

      auto iB = b.get_int64();

      return iA < iB ? -1 : (iA > iB ? 1 : 0);

   }

   auto uA = a.get_uint64();

   auto uB = b.get_uint64();

   return uA < uB ? -1 : (uA > uB ? 1 : 0);

}


long long number::as_int64(const ::number & number)
{

   switch (number.m_etype)
   {
   case ::e_number_float: return truncated_to_int64(read_value < float >(number.m_value));
   case ::e_number_double: return truncated_to_int64(read_value < double >(number.m_value));
   default: return number.value_as < long long >();
   }

}


double number::as_double(const ::number & number)
{

   return number.get_double();

}
