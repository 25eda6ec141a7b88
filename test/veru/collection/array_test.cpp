#include "veru/exception/exception.h"
#include "veru/collection/address_array.h"
#include "veru/collection/array.h"
#include "veru/collection/numeric_array.h"
#include "veru/exception/runtime_check_exception.h"
#include "veru/string/string.h"

#include "test_memory.h"
#include "../exception/thrown_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>


namespace
{


   using exact_int_array = ::array_non_particle < int, int, ::typed::def < int >, ::test_memory::exact < int > >;
   using exact_char_array = ::array_non_particle < char, char, ::typed::def < char >, ::test_memory::exact < char > >;


   exact_char_array make_chars(const char * psz)
   {

      exact_char_array a;

      for (; *psz; psz++)
      {

         a.add(*psz);

      }

      return a;

   }


   std::string array_text_of(const exact_char_array & a)
   {

      return std::string(a.m_begin, a.m_end);

   }


} // namespace


TEST(Array, Growth_OneByOne_FollowsStepOfFourThenCountCappedAt1024)
{

   exact_int_array a;

   std::vector < long long > capacities;

   for (int i = 0; i < 3328; i++)
   {

      a.add(i);

      if (capacities.empty() || capacities.back() != a.m_countCapacity)
      {

         capacities.push_back(a.m_countCapacity);

      }

   }

   const std::vector < long long > expected = { 1, 5, 10, 20, 40, 80, 160, 320, 640, 1280, 2304, 3328 };

   EXPECT_EQ(capacities, expected);

   EXPECT_EQ(a.get_count(), 3328);

   EXPECT_EQ(a[3327], 3327);

}


TEST(Array, Growth_LargerGrant_IsTheBaseOfTheNextStep)
{

   ::array_non_particle < int, int, ::typed::def < int >, ::test_memory::rounding < int > > a;

   std::vector < long long > capacities;

   for (int i = 0; i < 40; i++)
   {

      a.add(i);

      if (capacities.empty() || capacities.back() != a.m_countCapacity)
      {

         capacities.push_back(a.m_countCapacity);

      }

   }

   // 1 asked, 8 granted; then 8 + 8 = 16, 16 + 16 = 32, 32 + 32 = 64.
   const std::vector < long long > expected = { 8, 16, 32, 64 };

   EXPECT_EQ(capacities, expected);

}


TEST(Array, GrowBy_FirstBlockAndEveryStep)
{

   exact_int_array a;

   a.m_countGrowBy = 10;

   a.set_size(3);

   EXPECT_EQ(a.m_countCapacity, 10);

   a.set_size(11);

   EXPECT_EQ(a.m_countCapacity, 20);

   a.set_size(45);

   EXPECT_EQ(a.m_countCapacity, 45) << "a new count above capacity + grow_by is taken as it is";

}


TEST(Array, SetSize_SameCountOrShrink_AllocatesNothing)
{

   exact_int_array a;

   a.set_size(8);

   auto iAllocations = ::test_memory::g_iAllocations;

   auto pBlock = a.m_begin;

   int iFill = 7;

   EXPECT_EQ(a.set_size(8, ::collection::e_construct, &iFill), 8);

   EXPECT_EQ(a[7], 0) << "set_size to the current count returns at once, even with a fill";

   EXPECT_EQ(a.set_size(0), 8);

   EXPECT_EQ(a.get_count(), 0);

   EXPECT_EQ(a.m_begin, pBlock) << "set_size(0) keeps the block";

   a.set_size(5, ::collection::e_construct, &iFill);

   EXPECT_EQ(::test_memory::g_iAllocations, iAllocations);

   EXPECT_EQ(a.m_begin, pBlock);

   EXPECT_EQ(a[4], 7);

}


TEST(Array, SetSize_Negative_ThrowsBadArgumentAndLeavesArray)
{

   auto a = make_chars("abc");

   auto pBegin = a.m_begin;

   EXPECT_EQ(::thrown_test::thrown_status([&] { a.set_size(-1); }), ::error_bad_argument);

   EXPECT_EQ(array_text_of(a), "abc");

   EXPECT_EQ(a.m_begin, pBegin);

}


TEST(Array, SetSize_TooLargeForBytes_ThrowsTooLarge)
{

   exact_int_array a;

   EXPECT_EQ(::thrown_test::thrown_status([&] { a.set_size(0x4000000000000001ll); }), ::error_too_large);

   EXPECT_EQ(a.m_begin, nullptr);

}


TEST(Array, SetSize_NoBlock_ThrowsSafeMemoryCopyAndLeavesArray)
{

   ::array_non_particle < int, int, ::typed::def < int >, ::test_memory::none < int > > a;

   try
   {

      a.set_size(4);

      FAIL() << "no exception";

   }
   catch (const ::runtime_check_exception & exception)
   {

      EXPECT_EQ(std::string(exception.m_strMessage.c_str()), "safe_memory_copy");

      ASSERT_EQ(exception.m_errorcodea.get_count(), 1);

      EXPECT_EQ(exception.m_errorcodea[0], ::error_code::from_errno(22));

   }

   EXPECT_EQ(a.m_begin, nullptr);

   EXPECT_EQ(a.get_count(), 0);

}


TEST(Array, Erase_FrontMovesStartThenSetSizeMovesBack)
{

   auto a = make_chars("abcd");

   auto pBlock = a.block_start();

   EXPECT_EQ(a.erase(0, 2), 0);

   EXPECT_EQ(array_text_of(a), "cd");

   EXPECT_EQ(a.m_countStartOffset, -2);

   EXPECT_EQ(a.block_start(), pBlock);

   EXPECT_EQ(a.m_begin, pBlock + 2) << "no element moved";

   char chFill = 'x';

   a.set_size(3, ::collection::e_construct, &chFill);

   EXPECT_EQ(a.m_begin, pBlock);

   EXPECT_EQ(a.m_countStartOffset, 0);

   EXPECT_EQ(array_text_of(a), "cdx");

}


TEST(Array, Erase_IndexAndCountForms)
{

   struct case_t { ::collection::index iIndex; ::collection::count c; ::collection::index iResult; const char * pszAfter; };

   const case_t cases[] =
   {
      { 1, -1, 1, "a" },
      { -2, 1, 2, "abd" },
      { 2, 0, -1, "abcd" },
      { -10, 1, 0, "bcd" },
      { 1, 2, 1, "ad" },
      { 3, 1, 3, "abc" },
      // A run past the end stops at the last element.
      { 2, 10, 2, "ab" },
      { 4, 1, -1, "abcd" },
      { 0, -1, 0, "" },
      // The ends of the 64-bit range neither wrap nor overflow.
      { 1, LLONG_MAX, 1, "a" },
      { LLONG_MAX, 1, -1, "abcd" },
      { LLONG_MAX, LLONG_MAX, -1, "abcd" },
      { LLONG_MIN, 1, 0, "bcd" },
      { 0, LLONG_MIN, -1, "abcd" },
   };

   for (const auto & c : cases)
   {

      auto a = make_chars("abcd");

      EXPECT_EQ(a.erase(c.iIndex, c.c), c.iResult) << "erase(" << c.iIndex << ", " << c.c << ")";

      EXPECT_EQ(array_text_of(a), c.pszAfter) << "erase(" << c.iIndex << ", " << c.c << ")";

   }

}


TEST(Array, Assign_FromOwnBegin_KeepsLeadingRun)
{

   auto a = make_chars("abcde");

   a.assign(a.m_begin, 2);

   EXPECT_EQ(array_text_of(a), "ab");

   a.assign(a.m_begin, 2);

   EXPECT_EQ(array_text_of(a), "ab");

   EXPECT_EQ(::thrown_test::thrown_status([&] { a.assign(a.m_begin, 3); }), ::error_wrong_state);

   EXPECT_EQ(array_text_of(a), "ab");

}


TEST(Array, Assign_FromOtherArray_ReplacesContents)
{

   auto a = make_chars("abcde");

   auto b = make_chars("xy");

   auto pBlock = a.m_begin;

   a.assign(b);

   EXPECT_EQ(array_text_of(a), "xy");

   EXPECT_EQ(a.m_begin, pBlock) << "storage kept";

}


TEST(Array, Append_ForwardReversedAndFromItself)
{

   auto a = make_chars("ab");

   auto b = make_chars("xyz");

   EXPECT_EQ(a.append(b), 2);

   EXPECT_EQ(array_text_of(a), "abxyz");

   a.append_reversed(b);

   EXPECT_EQ(array_text_of(a), "abxyzzyx");

   auto c = make_chars("abcd");

   // The source lies in the array's own block, which the growth replaces.
   c.append(c);

   EXPECT_EQ(array_text_of(c), "abcdabcd");

}


TEST(Array, Add_ElementOfItselfAcrossGrowthAndFrontGap)
{

   ::array_non_particle < ::string > a;

   a.add("first");

   a.add(a[0]);

   a.add(a[1]);

   EXPECT_EQ(a.get_count(), 3);

   for (auto & str : a)
   {

      EXPECT_STREQ(str.c_str(), "first");

   }

   a.add("second");

   a.add("third");

   a.erase(0, 2);

   a.add(a[2]);

   EXPECT_STREQ(a[3].c_str(), "third");

}


TEST(Array, StringElements_CopiesShareAndClearReleases)
{

   ::string str("shared");

   str.append("!");

   auto pheapdata = str.heap_data();

   auto iCount = pheapdata->m_iReferenceCount;

   {

      ::array_non_particle < ::string > a;

      a.add(str);

      a.add(str);

      EXPECT_EQ(pheapdata->m_iReferenceCount, iCount + 2);

      ::array_non_particle < ::string > b(a);

      EXPECT_EQ(pheapdata->m_iReferenceCount, iCount + 4);

      b.clear();

      EXPECT_EQ(pheapdata->m_iReferenceCount, iCount + 2);

      a.erase(0, 1);

      EXPECT_EQ(pheapdata->m_iReferenceCount, iCount + 1);

   }

   EXPECT_EQ(pheapdata->m_iReferenceCount, iCount);

}


TEST(Array, InitializerList_AppendsInOrder)
{

   ::array_non_particle < ::error_code > a = { { 4, 22 }, { 1, 0 } };

   ASSERT_EQ(a.get_count(), 2);

   EXPECT_EQ(a[0], ::error_code(4, 22));

   EXPECT_EQ(a[1], ::error_code(1, 0));

}


TEST(Array, PickFirst_MovesFirstOutAndOthersDown)
{

   ::array_non_particle < ::string > a = { "a", "b", "c" };

   auto str = a.pick_first();

   EXPECT_STREQ(str.c_str(), "a");

   ASSERT_EQ(a.get_count(), 2);

   EXPECT_STREQ(a[0].c_str(), "b");

   EXPECT_STREQ(a[1].c_str(), "c");

   a.pick_first();

   a.pick_first();

   EXPECT_EQ(::thrown_test::thrown_status([&] { a.pick_first(); }), ::error_bad_argument);

   EXPECT_EQ(a.get_count(), 0);

}


TEST(Array, Finalize_ArrayFreesBlockRawArrayKeepsElements)
{

   auto parray = new ::array < int >();

   parray->add(1);

   parray->add(2);

   EXPECT_EQ(parray->finalize(), ::e_flag_finalized);

   EXPECT_TRUE(parray->has_flag(::e_flag_finalized));

   EXPECT_EQ(parray->m_begin, nullptr);

   EXPECT_EQ(parray->m_countCapacity, 0);

   parray->add(3);

   EXPECT_EQ(parray->get_count(), 1) << "usable again after free_all";

   parray->release();

   auto prawarray = new ::raw_array < int >();

   prawarray->add(1);

   prawarray->add(2);

   prawarray->finalize();

   EXPECT_TRUE(prawarray->has_flag(::e_flag_finalized));

   EXPECT_EQ(prawarray->get_count(), 2);

   EXPECT_EQ((*prawarray)[1], 2);

   prawarray->release();

}


TEST(Array, RawSlots_NewElementAndZeroPolicies)
{

   ::numeric_array < int > a;

   a.add(5);

   auto p = a.new_element();

   EXPECT_EQ(a.get_count(), 2);

   EXPECT_EQ(p, a.m_begin + 1);

   *p = 6;

   auto pFirst = a.new_elements(3);

   EXPECT_EQ(a.get_count(), 5);

   EXPECT_EQ(pFirst, a.m_begin + 2);

   ::address_array < void * > addressa;

   addressa.set_size(6);

   for (auto pSlot : addressa)
   {

      EXPECT_EQ(pSlot, nullptr);

   }

   ::raw_array < ::error_code > recorda;

   recorda.set_size(2);

   EXPECT_EQ(recorda[1].m_iKind, 0) << "rawcopy slots are zero-filled";

}


TEST(Array, ComparableOperations)
{

   ::numeric_array < int > a;

   for (int i : { 3, 1, 3, 2, 3 })
   {

      a.add(i);

   }

   EXPECT_EQ(a.find_first(3), 0);

   EXPECT_EQ(a.find_first(3, 1), 2);

   EXPECT_EQ(a.find_first(3, -1), 4);

   EXPECT_EQ(a.find_first(7), -1);

   EXPECT_EQ(a.add_unique(1), -1);

   EXPECT_EQ(a.add_unique(9), 5);

   EXPECT_EQ(a.erase_all(3), 3);

   ASSERT_EQ(a.get_count(), 3);

   EXPECT_EQ(a[0], 1);

   EXPECT_EQ(a[1], 2);

   EXPECT_EQ(a[2], 9);

   ::numeric_array < int > b;

   b.add(1);

   b.add(2);

   EXPECT_EQ(a.compare(b), 1);

   EXPECT_EQ(b.compare(a), -1);

   b.add(9);

   EXPECT_EQ(a.compare(b), 0);

}


TEST(SafeMemory, GuardedCopies_ReportErrnoAndText)
{

   struct case_t { bool bTransfer; bool bNullSource; unsigned long long uDestinationBytes; int iErrno; const char * pszText; };

   const case_t cases[] =
   {
      { false, true, 6, 22, "safe_memory_copy" },
      { false, false, 2, 34, "safe_memory_copy" },
      { true, true, 6, 22, "safe_memory_transfer" },
      { true, false, 2, 34, "safe_memory_transfer" },
   };

   for (const auto & c : cases)
   {

      char szDestination[8] = { 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z' };

      const char szSource[4] = { 'a', 'b', 'c', 'd' };

      const char * pSource = c.bNullSource ? nullptr : szSource;

      try
      {

         if (c.bTransfer)
         {

            ::safe_memory_transfer(szDestination, c.uDestinationBytes, pSource, 4);

         }
         else
         {

            ::safe_memory_copy(szDestination, c.uDestinationBytes, pSource, 4);

         }

         ADD_FAILURE() << c.pszText << " errno " << c.iErrno << ": no exception";

      }
      catch (const ::runtime_check_exception & exception)
      {

         EXPECT_EQ(errno, c.iErrno) << c.pszText;

         EXPECT_EQ(std::string(exception.m_strMessage.c_str()), c.pszText);

         ASSERT_EQ(exception.m_errorcodea.get_count(), 1);

         EXPECT_EQ(exception.m_errorcodea[0], ::error_code(4, c.iErrno)) << c.pszText;

      }

      // Only the copy zero-fills its destination, and only over the size it was given.
      char chExpected = c.bTransfer ? 'z' : '\0';

      EXPECT_EQ(szDestination[0], chExpected) << c.pszText << " errno " << c.iErrno;

      EXPECT_EQ(szDestination[c.uDestinationBytes], 'z') << c.pszText;

   }

}


TEST(Array, Move_TakesStorageAndLeavesSourceWithoutIt)
{

   auto a = make_chars("abcd");

   a.m_countGrowBy = 6;

   a.erase(0, 1);

   auto pBegin = a.m_begin;

   exact_char_array b(static_cast < exact_char_array && >(a));

   EXPECT_EQ(array_text_of(b), "bcd");

   EXPECT_EQ(b.m_begin, pBegin);

   EXPECT_EQ(b.m_countStartOffset, -1);

   EXPECT_EQ(b.m_countGrowBy, 6);

   EXPECT_EQ(a.m_begin, nullptr);

   EXPECT_EQ(a.m_end, nullptr);

   EXPECT_EQ(a.m_countCapacity, 0);

   EXPECT_EQ(a.m_countGrowBy, 6) << "grow_by and start offset are not reset";

}
