#include "veru/exception/exception.h"
#include "veru/memory/block.h"
#include "veru/platform/application.h"
#include "veru/random/math_os_data.h"
#include "veru/random/mathematics.h"
#include "veru/random/mt19937.h"
#include "veru/string/string.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // A mathematics object and a reference engine started at the same seed.
   struct seeded_mathematics
   {

      ::pointer < ::mathematics::mathematics > m_pmathematics;
      ::mathematics::mt19937 m_mt19937Reference;


      seeded_mathematics() :
         m_pmathematics(::pointer < ::mathematics::mathematics >::initialize_new(nullptr, new ::mathematics::mathematics())),
         m_mt19937Reference(m_pmathematics->m_pmathosdata->m_uSeed)
      {
      }


      unsigned char reference_byte() { return (unsigned char) (m_mt19937Reference.next() >> 24); }


   };


   std::vector < unsigned char > draw(::mathematics::mathematics & mathematics, int iCount)
   {

      std::vector < unsigned char > bytes(iCount + 1, 0xEE);

      mathematics.random(::block(bytes.data(), iCount));

      EXPECT_EQ(bytes[iCount], 0xEE) << "wrote past " << iCount << " bytes";

      bytes.resize(iCount);

      return bytes;

   }


   void expect_word(const std::vector < unsigned char > & bytes, int iOffset, unsigned int u)
   {

      for (int i = 0; i < 4; i++)
      {

         EXPECT_EQ(bytes[iOffset + i], (unsigned char) (u >> (8 * i))) << "word at " << iOffset << ", byte " << i;

      }

   }


} // namespace


TEST(Mathematics, InitializationCreatesTheSourceAndPi)
{

   seeded_mathematics seeded;

   ASSERT_TRUE(seeded.m_pmathematics->m_pmathosdata.is_set());

   EXPECT_DOUBLE_EQ(seeded.m_pmathematics->m_dPi, 3.14159265358979323846);

   EXPECT_FLOAT_EQ(seeded.m_pmathematics->m_fPi, 3.14159265f);

   ::platform::application application;

   application.m_pcontext = &application;

   auto pmathematics = ::pointer < ::mathematics::mathematics >::initialize_new(&application, new ::mathematics::mathematics());

   EXPECT_EQ(pmathematics->m_pcontext, &application) << "initialized as an object of its owner's context";

   EXPECT_TRUE(pmathematics->m_pmathosdata.is_set());

   application.m_pcontext = nullptr;

}


TEST(Mathematics, SeedIsTheClockInHundredNanosecondTicksTimesOneHundred)
{

   auto ticks = [](const ::veru::time & time) { return (unsigned long long) time.m_iSecond * 10'000'000ull + (unsigned long long) (time.m_iNanosecond / 100); };

   auto uTicksBefore = ticks(::veru::time::now());

   auto pmathosdata = ::pointer < ::mathematics::math_os_data >::adopt(new ::mathematics::math_os_data());

   auto uTicksAfter = ticks(::veru::time::now());

   bool bFound = false;

   for (auto uTicks = uTicksBefore; uTicks <= uTicksAfter && !bFound; uTicks++)
   {

      bFound = pmathosdata->m_uSeed == (unsigned int) (uTicks * 100ull);

   }

   EXPECT_TRUE(bFound) << "seed " << pmathosdata->m_uSeed << " is no tick between " << uTicksBefore << " and " << uTicksAfter << " times 100";

}


TEST(MathematicsRandom, EightBytesAreOneLittleEndianWordThenBytesFromTheEnd)
{

   seeded_mathematics seeded;

   auto bytes = draw(*seeded.m_pmathematics, 8);

   expect_word(bytes, 0, seeded.m_mt19937Reference.next());

   for (int i = 7; i >= 4; i--)
   {

      EXPECT_EQ(bytes[i], seeded.reference_byte()) << "byte " << i;

   }

}


TEST(MathematicsRandom, NineBytesAreTwoWordsThenTheLastByte)
{

   seeded_mathematics seeded;

   auto bytes = draw(*seeded.m_pmathematics, 9);

   expect_word(bytes, 0, seeded.m_mt19937Reference.next());

   expect_word(bytes, 4, seeded.m_mt19937Reference.next());

   EXPECT_EQ(bytes[8], seeded.reference_byte());

}


TEST(MathematicsRandom, UpToFourBytesAreDrawnOneByOneFromTheEnd)
{

   for (int iCount = 1; iCount <= 4; iCount++)
   {

      seeded_mathematics seeded;

      auto bytes = draw(*seeded.m_pmathematics, iCount);

      for (int i = iCount - 1; i >= 0; i--)
      {

         EXPECT_EQ(bytes[i], seeded.reference_byte()) << iCount << " bytes, byte " << i;

      }

   }

}


TEST(MathematicsRandom, EmptyRangeDrawsNothing)
{

   seeded_mathematics seeded;

   draw(*seeded.m_pmathematics, 0);

   auto bytes = draw(*seeded.m_pmathematics, 1);

   EXPECT_EQ(bytes[0], seeded.reference_byte()) << "the empty draw took an output";

}


TEST(MathematicsRandom, UninitializedObjectThrows)
{

   ::mathematics::mathematics mathematics;

   unsigned char b = 0;

   EXPECT_THROW(mathematics.random(::block(&b, 1)), ::exception);

}


TEST(MathematicsRandom, ThreadsDrawDisjointPartsOfOneSequence)
{

   seeded_mathematics seeded;

   constexpr int THREAD_COUNT = 4;

   constexpr int DRAW_COUNT = 500;

   std::vector < std::vector < unsigned int > > wordsPerThread(THREAD_COUNT);

   std::vector < std::thread > threads;

   for (int iThread = 0; iThread < THREAD_COUNT; iThread++)
   {

      threads.emplace_back([&, iThread]()
      {

         for (int i = 0; i < DRAW_COUNT; i++)
         {

            unsigned char ba[8];

            seeded.m_pmathematics->random(::block(ba, 8));

            wordsPerThread[iThread].push_back(ba[0] | (ba[1] << 8) | (ba[2] << 16) | ((unsigned int) ba[3] << 24));

         }

      });

   }

   for (auto & thread : threads)
   {

      thread.join();

   }

   // Each draw of 8 takes 5 outputs, the word first: every word drawn is one of the
   // reference's words at a position 0 mod 5, and none is taken twice.
   std::multiset < unsigned int > setExpected;

   for (int i = 0; i < THREAD_COUNT * DRAW_COUNT * 5; i++)
   {

      auto u = seeded.m_mt19937Reference.next();

      if (i % 5 == 0)
      {

         setExpected.insert(u);

      }

   }

   std::multiset < unsigned int > setDrawn;

   for (auto & words : wordsPerThread)
   {

      setDrawn.insert(words.begin(), words.end());

   }

   EXPECT_EQ(setDrawn, setExpected);

}


TEST(MathematicsAlphanumeric, ByteMapsByRemainderOf62)
{

   struct mapping_case { unsigned char b; char ch; };

   const mapping_case mappingcasea[] =
   {
      { 0, '0' }, { 9, '9' }, { 10, 'a' }, { 35, 'z' }, { 36, 'A' }, { 61, 'Z' }, { 62, '0' },
      { 123, 'Z' }, { 124, '0' }, { 255, '7' },
   };

   for (auto & mappingcase : mappingcasea)
   {

      EXPECT_EQ(::mathematics::mathematics::alphanumeric_character(mappingcase.b), mappingcase.ch) << "byte " << (int) mappingcase.b;

   }

}


TEST(MathematicsAlphanumeric, TextIsTheMappedRandomBytes)
{

   for (int iCount : { 1, 5, 256 })
   {

      seeded_mathematics seeded;

      seeded_mathematics seededBytes;

      seededBytes.m_pmathematics->m_pmathosdata->m_mt19937.seed(seeded.m_pmathematics->m_pmathosdata->m_uSeed);

      auto str = seeded.m_pmathematics->random_alphanumeric(iCount);

      auto bytes = draw(*seededBytes.m_pmathematics, iCount);

      ASSERT_EQ(str.length(), iCount);

      for (int i = 0; i < iCount; i++)
      {

         auto ch = str.c_str()[i];

         EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) << "character " << i << " of " << iCount;

         EXPECT_EQ(ch, ::mathematics::mathematics::alphanumeric_character(bytes[i])) << "character " << i << " of " << iCount;

      }

   }

}


TEST(MathematicsAlphanumeric, ZeroCountGivesTheEmptyText)
{

   seeded_mathematics seeded;

   EXPECT_TRUE(seeded.m_pmathematics->random_alphanumeric(0).is_empty());

   EXPECT_TRUE(seeded.m_pmathematics->random_alphanumeric(-3).is_empty());

}
