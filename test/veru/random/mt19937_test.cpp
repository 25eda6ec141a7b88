#include "veru/random/mt19937.h"

#include <gtest/gtest.h>

#include <random>


TEST(Mt19937, FirstOutputsMatchThePublishedSequence)
{

   struct seed_case { unsigned int uSeed; unsigned int uaFirst[5]; };

   const seed_case seedcasea[] =
   {
      { 5489u, { 3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u } },
      { 1u, { 1791095845u, 4282876139u, 3093770124u, 4005303368u, 491263u } },
   };

   for (auto & seedcase : seedcasea)
   {

      ::mathematics::mt19937 mt(seedcase.uSeed);

      for (int i = 0; i < 5; i++)
      {

         EXPECT_EQ(mt.next(), seedcase.uaFirst[i]) << "seed " << seedcase.uSeed << ", output " << i;

      }

   }

}


TEST(Mt19937, TenThousandthOutputOfTheDefaultSeed)
{

   ::mathematics::mt19937 mt;

   unsigned int u = 0;

   for (int i = 0; i < 10000; i++)
   {

      u = mt.next();

   }

   EXPECT_EQ(u, 4123659995u);

}


TEST(Mt19937, AgreesWithTheStandardEngineAcrossSeveralTwists)
{

   for (unsigned int uSeed : { 0u, 1u, 42u, 0x80000000u, 0xFFFFFFFFu })
   {

      ::mathematics::mt19937 mt(uSeed);

      std::mt19937 mtReference(uSeed);

      for (int i = 0; i < 2000; i++)
      {

         ASSERT_EQ(mt.next(), (unsigned int) mtReference()) << "seed " << uSeed << ", output " << i;

      }

   }

}


TEST(Mt19937, ReseedingRestartsTheSequence)
{

   ::mathematics::mt19937 mt(7u);

   auto uFirst = mt.next();

   mt.next();

   mt.seed(7u);

   EXPECT_EQ(mt.next(), uFirst);

}
