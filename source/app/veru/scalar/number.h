#pragma once


// Type codes of a number: 0x02 signed, 0x04 unsigned, 0x08 / 0x10 / 0x20 the widths 16, 32 and 64
// bits, 0x40 floating point.
enum enum_number : unsigned char
{
   e_number_none = 0,
   e_number_i8 = 2,
   e_number_u8 = 4,
   e_number_i16 = 10,
   e_number_u16 = 12,
   e_number_i32 = 18,
   e_number_u32 = 20,
   e_number_i64 = 34,
   e_number_u64 = 36,
   e_number_float = 64,
   e_number_double = 65,
};


// A numeric value that carries its own type; setters keep the type and store into its width.
class number
{
public:


   unsigned char m_value[8] = {};
   ::enum_number m_etype = ::e_number_none;


   number() = default;
   explicit number(::enum_number etype) : m_etype(etype) {}


   static ::number from_int64(::enum_number etype, long long i);
   static ::number from_double(::enum_number etype, double d);


   void set_double(double d);
   void set_int64(long long i);

   double get_double() const;
   long long get_int64() const;

   // Any code read as one common type; codes outside the table give 0. A floating value that
   // is NaN gives 0 and one outside the signed 64-bit range the nearest bound.
   static long long as_int64(const ::number & number);
   static double as_double(const ::number & number);

   bool is_floating() const { return (m_etype & 0x40) != 0; }
   bool is_integer() const { return (m_etype & 0x06) != 0; }
   bool is_unsigned() const { return (m_etype & 0x04) != 0; }

   // -1, 0 or 1 for two numbers of which at least one is an integer and neither floating:
   // unsigned 64-bit values above the signed range compare as the large values they are.
   static int compare_integers(const ::number & a, const ::number & b);


protected:


   unsigned long long get_uint64() const;
   void store_bits(unsigned long long u);

   template < typename RESULT >
   RESULT value_as() const;


};


// The name under which scalar values travel.
using typed_number = ::number;
