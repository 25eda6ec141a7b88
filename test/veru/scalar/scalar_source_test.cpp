#include "veru/exception/exception.h"
#include "veru/scalar/scalar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include <string>


namespace
{


   class recording_scalar_listener :
      public ::scalar_source::listener
   {
   public:


      std::string * m_pstrLog;
      char m_chName;
      bool m_bThrow;


      recording_scalar_listener(std::string * pstrLog, char chName, bool bThrow = false) : m_pstrLog(pstrLog), m_chName(chName), m_bThrow(bThrow) {}


      long long on_set_scalar(::scalar_source *, unsigned int escalar, ::number number, int iFlag) override
      {

         *m_pstrLog += m_chName + std::to_string(number.get_int64());

         if (m_bThrow)
         {

            throw ::exception(::error_failed, "listener fails");

         }

         return 0;

      }


   };


   // Told of a value, it takes itself off the source's list and puts another listener first.
   class replacing_scalar_listener :
      public recording_scalar_listener
   {
   public:


      ::scalar_source * m_psource;
      ::pointer < ::scalar_source::listener > m_plistenerNew;


      replacing_scalar_listener(std::string * pstrLog, char chName, ::scalar_source * psource, ::scalar_source::listener * plistenerNew) :
         recording_scalar_listener(pstrLog, chName),
         m_psource(psource),
         m_plistenerNew(plistenerNew)
      {
      }


      long long on_set_scalar(::scalar_source * psource, unsigned int escalar, ::number number, int iFlag) override
      {

         recording_scalar_listener::on_set_scalar(psource, escalar, number, iFlag);

         m_psource->m_listenera.erase(this);

         m_psource->m_listenera.insert_at(0, m_plistenerNew);

         return 0;

      }


   };


   // Kind 1 runs from -10 to 10 (signed 32-bit); kind 2 up to 2^64 - 1 (unsigned 64-bit).
   class bounded_source :
      public ::scalar_source
   {
   public:


      std::string m_strStored;


      long long on_set_scalar(unsigned int escalar, ::number number, int iFlag) override
      {

         m_strStored += std::to_string(escalar) + ":" + std::to_string(number.get_int64()) + " ";

         return 0;

      }


      ::number get_scalar_minimum(unsigned int escalar) override
      {

         return escalar == 2 ? ::number::from_int64(::e_number_u64, 0) : ::number::from_int64(::e_number_i32, -10);

      }


      ::number get_scalar_maximum(unsigned int escalar) override
      {

         return escalar == 2 ? ::number::from_int64(::e_number_u64, -1) : ::number::from_int64(::e_number_i32, 10);

      }


   };


} // namespace


TEST(ScalarSource, DefaultBoundsAcceptOnlyZeroAndNoneSkipsTheChecks)
{

   ::scalar_source source;

   struct case_t { ::number number; bool bAccepted; const char * pszName; };

   const case_t cases[] =
   {
      { ::number::from_int64(::e_number_i8, 0), true, "i8 0" },
      { ::number::from_int64(::e_number_u64, 0), true, "u64 0" },
      { ::number::from_double(::e_number_double, 0.0), true, "double 0.0" },
      { ::number::from_int64(::e_number_i32, 1), false, "i32 1" },
      { ::number::from_int64(::e_number_i16, -1), false, "i16 -1" },
      { ::number::from_double(::e_number_float, 0.5f), false, "float 0.5" },
      { ::number(::e_number_none), true, "none" },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(source.set_scalar(0, c.number), c.bAccepted) << c.pszName;

   }

}


TEST(ScalarSource, BoundsAreInclusiveAndARefusedValueTellsNobody)
{

   std::string strLog;

   bounded_source source;

   auto plistener = ::pointer < recording_scalar_listener >::adopt(new recording_scalar_listener(&strLog, 'a'));

   source.m_listenera.add(plistener.m_p);

   EXPECT_TRUE(source.set_scalar(1, ::number::from_int64(::e_number_i32, 10)));
   EXPECT_TRUE(source.set_scalar(1, ::number::from_int64(::e_number_i64, -10)));
   EXPECT_FALSE(source.set_scalar(1, ::number::from_int64(::e_number_i32, 11)));
   EXPECT_FALSE(source.set_scalar(1, ::number::from_double(::e_number_double, -10.5)));

   EXPECT_EQ(source.m_strStored, "1:10 1:-10 ");
   EXPECT_EQ(strLog, "a10a-10");

}


TEST(ScalarSource, UnsignedSixtyFourBitValuesCompareAsUnsigned)
{

   bounded_source source;

   // 2^63 is within 0 .. 2^64 - 1; compared as signed it would fall below the minimum.
   EXPECT_TRUE(source.set_scalar(2, ::number::from_int64(::e_number_u64, (long long) 0x8000000000000000ull)));
   EXPECT_TRUE(source.set_scalar(2, ::number::from_int64(::e_number_u64, -1)));

   // Above the signed kind's maximum of 10, not below its minimum.
   EXPECT_FALSE(source.set_scalar(1, ::number::from_int64(::e_number_u64, (long long) 0x8000000000000000ull)));
   EXPECT_FALSE(source.set_scalar(2, ::number::from_int64(::e_number_i64, -1)));

   EXPECT_EQ(::number::compare_integers(::number::from_int64(::e_number_u64, -1), ::number::from_int64(::e_number_i64, -1)), 1);
   EXPECT_EQ(::number::compare_integers(::number::from_int64(::e_number_i8, -3), ::number::from_int64(::e_number_i64, -2)), -1);

   // A narrower value is read from its own low bytes only, whatever the rest of the field holds.
   auto numberNarrow = ::number::from_int64(::e_number_u8, 5);
   ::memset(numberNarrow.m_value + 1, 0xFF, sizeof(numberNarrow.m_value) - 1);
   EXPECT_EQ(::number::compare_integers(numberNarrow, ::number::from_int64(::e_number_u64, 10)), -1);

}


TEST(ScalarSource, ThrowingListenerDoesNotStopTheOthers)
{

   std::string strLog;

   bounded_source source;

   auto plistenerThrowing = ::pointer < recording_scalar_listener >::adopt(new recording_scalar_listener(&strLog, 'a', true));
   auto plistener = ::pointer < recording_scalar_listener >::adopt(new recording_scalar_listener(&strLog, 'b'));

   source.m_listenera.add(plistenerThrowing.m_p);
   source.m_listenera.add(plistener.m_p);

   EXPECT_TRUE(source.set_scalar(1, ::number::from_int64(::e_number_i32, 3)));
   EXPECT_EQ(strLog, "a3b3");

   // The listeners told are those listed when the value came: one that changes the list
   // while it is told changes only who hears the next value.
   std::string strLogChanged;

   bounded_source sourceChanged;

   auto plistenerNew = ::pointer < recording_scalar_listener >::adopt(new recording_scalar_listener(&strLogChanged, 'n'));
   auto plistenerReplacing = ::pointer < replacing_scalar_listener >::adopt(new replacing_scalar_listener(&strLogChanged, 'r', &sourceChanged, plistenerNew));
   auto plistenerLast = ::pointer < recording_scalar_listener >::adopt(new recording_scalar_listener(&strLogChanged, 'l'));

   sourceChanged.m_listenera.add(plistenerReplacing.m_p);
   sourceChanged.m_listenera.add(plistenerLast.m_p);

   plistenerReplacing.release();

   EXPECT_TRUE(sourceChanged.set_scalar(1, ::number::from_int64(::e_number_i32, 4)));
   EXPECT_EQ(strLogChanged, "r4l4");

   EXPECT_TRUE(sourceChanged.set_scalar(1, ::number::from_int64(::e_number_i32, 5)));
   EXPECT_EQ(strLogChanged, "r4l4n5l5");

}


TEST(Number, SettersStoreIntoTheTypesWidth)
{

   struct case_t { ::enum_number etype; double d; long long iExpected; double dExpected; };

   const case_t cases[] =
   {
      { ::e_number_u8, 300.7, 44, 44.0 },
      { ::e_number_i8, 200.0, -56, -56.0 },
      { ::e_number_i16, -70000.9, -4464, -4464.0 },
      { ::e_number_u32, 4294967297.0, 1, 1.0 },
      { ::e_number_i64, -2.9, -2, -2.0 },
      { ::e_number_u64, 9223372036854775808.0, (long long) 0x8000000000000000ull, 9223372036854775808.0 },
      // Past the range of the integer, and NaN: the bound, or 0, not what a cast happens to give.
      { ::e_number_i32, 1e10, 1410065408, 1410065408.0 },
      { ::e_number_i64, 1e19, std::numeric_limits < long long >::max(), 9223372036854775807.0 },
      { ::e_number_i64, -std::numeric_limits < double >::infinity(), std::numeric_limits < long long >::min(), -9223372036854775808.0 },
      { ::e_number_i64, std::numeric_limits < double >::quiet_NaN(), 0, 0.0 },
      { ::e_number_u64, 1e20, -1, 18446744073709551615.0 },
      { ::e_number_u64, std::numeric_limits < double >::quiet_NaN(), 0, 0.0 },
      { ::e_number_double, 1e19, std::numeric_limits < long long >::max(), 1e19 },
      { ::e_number_float, 0.1, 0, (double) 0.1f },
      { ::e_number_double, 2.5, 2, 2.5 },
      { ::e_number_none, 5.0, 0, 0.0 },
   };

   for (auto & c : cases)
   {

      auto number = ::number::from_double(c.etype, c.d);

      EXPECT_EQ(number.m_etype, c.etype);
      EXPECT_EQ(number.get_int64(), c.iExpected) << (int) c.etype << " " << c.d;
      EXPECT_EQ(number.get_double(), c.dExpected) << (int) c.etype << " " << c.d;

   }

   EXPECT_EQ(::number::from_int64(::e_number_u16, 65537).get_int64(), 1);
   EXPECT_EQ(::number::from_int64(::e_number_double, -3).get_double(), -3.0);
   EXPECT_EQ(::number::from_int64(::e_number_u64, -1).get_double(), 18446744073709551615.0);

}


TEST(Scalar, DefaultsMapUnchangedAndStartEmpty)
{

   ::scalar scalar;

   EXPECT_FALSE(scalar.m_psource);
   EXPECT_EQ(scalar.m_escalar, 0u);
   EXPECT_EQ(scalar.map_scalar_value(2.5), 2.5);
   EXPECT_EQ(scalar.query_scalar(), 0);
   EXPECT_EQ(scalar.get_value(7.5), 7.5) << "no source, the default";
   scalar.m_psource = ::pointer < bounded_source >::adopt(new bounded_source());
   EXPECT_EQ(scalar.get_value(7.5), 0.0) << "the source's value";

}
