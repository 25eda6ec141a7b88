#include "veru/scalar/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>


namespace
{


   template < typename TYPE >
   ::typed_number typed_number_holding(unsigned char uchCode, TYPE value)
   {

      ::typed_number number;

      number.m_etype = (::enum_number) uchCode;

      ::memcpy(number.m_value, &value, sizeof(value));

      return number;

   }


} // namespace


TEST(TypedNumber, ConvertsEveryCodeAsItsTableSays)
{

   struct case_t { ::typed_number number; long long iExpected; double dExpected; const char * pszName; };

   const case_t cases[] =
   {
      { typed_number_holding < unsigned char >(2, 0xFF), -1, -1.0, "i8 0xFF" },
      { typed_number_holding < unsigned char >(4, 0xFF), 255, 255.0, "u8 0xFF" },
      { typed_number_holding < unsigned short >(10, 0x8000), -32768, -32768.0, "i16 0x8000" },
      { typed_number_holding < unsigned int >(20, 0xFFFFFFFFu), 4294967295ll, 4294967295.0, "u32 max" },
      { typed_number_holding < unsigned long long >(36, ~0ull), -1, 18446744073709551616.0, "u64 max" },
      { typed_number_holding < long long >(34, (1ll << 53) + 1), (1ll << 53) + 1, 9007199254740992.0, "i64 2^53+1" },
      { typed_number_holding < double >(65, -2.7), -2, -2.7, "double -2.7" },
      { typed_number_holding < float >(64, 2.9f), 2, (double) 2.9f, "float 2.9" },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::typed_number::as_int64(c.number), c.iExpected) << c.pszName;

      EXPECT_EQ(::typed_number::as_double(c.number), c.dExpected) << c.pszName;

   }

}


TEST(TypedNumber, UnknownCodesGiveZeroWhateverTheValue)
{

   for (unsigned char uchCode : { 0, 1, 3, 66, 255 })
   {

      auto number = typed_number_holding < unsigned long long >(uchCode, 0x4045000000000000ull);

      EXPECT_EQ(::typed_number::as_int64(number), 0) << (int) uchCode;

      EXPECT_EQ(::typed_number::as_double(number), 0.0) << (int) uchCode;

   }

}


TEST(TypedNumber, FloatIsWidenedExactlyAndOutOfRangeValuesAreBounded)
{

   EXPECT_EQ(::typed_number::as_double(typed_number_holding < float >(64, 0.1f)), (double) 0.1f);

   EXPECT_NE(::typed_number::as_double(typed_number_holding < float >(64, 0.1f)), 0.1);

   EXPECT_EQ(::typed_number::as_int64(typed_number_holding < double >(65, std::numeric_limits < double >::quiet_NaN())), 0);

   EXPECT_EQ(::typed_number::as_int64(typed_number_holding < double >(65, 1e300)), std::numeric_limits < long long >::max());

   EXPECT_EQ(::typed_number::as_int64(typed_number_holding < float >(64, -1e30f)), std::numeric_limits < long long >::min());

}
