#include "veru/collection/pointer_array.h"
#include "veru/exception/exception.h"

#include <gtest/gtest.h>


namespace
{


   // Counts its finalizations and destructions.
   class sample :
      virtual public ::particle
   {
   public:

      static inline int s_iDestroyed = 0;

      int m_iFinalized = 0;

      long long finalize() override
      {

         m_iFinalized++;

         return ::particle::finalize();

      }

      ~sample() override
      {

         s_iDestroyed++;

      }

   };


   // Holds one outside reference to each of n new samples.
   struct samples
   {

      ::pointer < sample > m_pa[4];

      samples()
      {

         for (auto & p : m_pa)
         {

            p = ::pointer < sample >::adopt(new sample());

         }

      }

   };


} // namespace


TEST(PointerArray, AddHoldsReferenceAndEraseAllCopiesOfObject)
{

   samples s;

   ::pointer_array < sample > a;

   a.add(s.m_pa[0].get());

   a.add(s.m_pa[1].get());

   a.add(s.m_pa[0].get());

   a.add(nullptr);

   EXPECT_EQ(s.m_pa[0]->m_countReference, 3);

   EXPECT_EQ(a.erase(s.m_pa[0].get()), 2);

   EXPECT_EQ(s.m_pa[0]->m_countReference, 1);

   ASSERT_EQ(a.get_count(), 2);

   EXPECT_EQ(a[0].get(), s.m_pa[1].get());

   EXPECT_EQ(a[1].get(), nullptr);

   EXPECT_EQ(a.erase((sample *) nullptr), 0) << "a null object never matches";

}


TEST(PointerArray, EraseAt_FrontNegativeAndPastEnd)
{

   samples s;

   ::pointer_array < sample > a;

   for (auto & p : s.m_pa)
   {

      a.add(p.get());

   }

   EXPECT_EQ(a.erase_at(0), 0);

   EXPECT_EQ(a.m_countStartOffset, -1) << "erasing at the front moves the start";

   EXPECT_EQ(s.m_pa[0]->m_countReference, 1);

   EXPECT_EQ(a.erase_at(-1), 2);

   EXPECT_EQ(a.erase_at(-10), 0) << "still negative: raised to 0";

   ASSERT_EQ(a.get_count(), 1);

   EXPECT_EQ(a[0].get(), s.m_pa[2].get());

   try
   {

      a.erase_at(1);

      FAIL() << "erase_at past the end";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus, ::error_index_out_of_bounds);

   }

   EXPECT_EQ(a.get_count(), 1);

}


TEST(PointerArray, InsertAt_MovesLaterElementsBackAndRefusesOutsideTheArray)
{

   samples s;

   ::pointer_array < sample > a;

   a.add(s.m_pa[0].get());

   a.add(s.m_pa[1].get());

   a.erase_at(0);

   // After a front erase the start has moved: inserting must still land in order.
   a.insert_at(0, s.m_pa[2].get());

   a.insert_at(2, s.m_pa[3].get());

   a.insert_at(1, s.m_pa[0].get());

   const sample * pexpecteda[] = { s.m_pa[2].get(), s.m_pa[0].get(), s.m_pa[1].get(), s.m_pa[3].get() };

   ASSERT_EQ(a.get_count(), 4);

   for (int i = 0; i < 4; i++)
   {

      EXPECT_EQ(a[i].get(), pexpecteda[i]) << i;

      EXPECT_EQ(pexpecteda[i]->m_countReference, 2) << "one outside reference and the array's, element " << i;

   }

   for (::collection::index iIndex : { -1, 5 })
   {

      try
      {

         a.insert_at(iIndex, s.m_pa[0].get());

         FAIL() << "insert_at " << iIndex;

      }
      catch (const ::exception & exception)
      {

         EXPECT_EQ(exception.m_estatus, ::error_index_out_of_bounds) << iIndex;

      }

   }

   EXPECT_EQ(a.get_count(), 4);

   EXPECT_EQ(s.m_pa[0]->m_countReference, 2);

}


TEST(PointerArray, Pop_GivesLastAsNewReference)
{

   samples s;

   ::pointer_array < sample > a;

   a.add(s.m_pa[0].get());

   a.add(s.m_pa[1].get());

   auto p = a.pop();

   EXPECT_EQ(p.get(), s.m_pa[1].get());

   EXPECT_EQ(s.m_pa[1]->m_countReference, 2) << "held by s and by p";

   EXPECT_EQ(a.get_count(), 1);

   a.pop();

   EXPECT_TRUE(a.pop().is_null());

}


TEST(PointerArray, FreeAll_FinalizesAndReleasesButKeepsCount)
{

   samples s;

   ::pointer_array < sample > a;

   a.add(s.m_pa[0].get());

   a.add(nullptr);

   a.add(s.m_pa[1].get());

   a.finalize();

   EXPECT_EQ(s.m_pa[0]->m_iFinalized, 1);

   EXPECT_EQ(s.m_pa[1]->m_iFinalized, 1);

   EXPECT_EQ(s.m_pa[0]->m_countReference, 1);

   EXPECT_EQ(a.get_count(), 3);

   EXPECT_TRUE(a[0].is_null());

}


TEST(PointerArray, ClearAndEraseAll_ReleaseEveryElement)
{

   auto iDestroyed = sample::s_iDestroyed;

   ::pointer_array < sample > a;

   a.add(::pointer < sample >::adopt(new sample()));

   a.add(::pointer < sample >::adopt(new sample()));

   a.clear();

   EXPECT_EQ(sample::s_iDestroyed, iDestroyed + 2);

   EXPECT_EQ(a.get_count(), 0);

   a.add(::pointer < sample >::adopt(new sample()));

   a.erase_all();

   EXPECT_EQ(sample::s_iDestroyed, iDestroyed + 3);

   EXPECT_EQ(a.get_count(), 0);

}
