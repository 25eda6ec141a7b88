#include "veru/function/memory_routines.h"

#include <gtest/gtest.h>


namespace
{


   // Below the null limit: counts as a null pointer.
   const void * const SMALL_HANDLE = (const void *) 0x1234;


} // namespace


TEST(MemoryCompare, NullAreasAndCountsOrderAsTheRulesSay)
{

   const unsigned char abA[] = { 1, 2, 3 };

   const unsigned char abB[] = { 1, 2, 4 };

   struct case_t { const char * pszCase; const void * pFirst; const void * pSecond; long long iCount; int iExpected; };

   const case_t cases[] =
   {
      { "equal", abA, abA + 0, 3, 0 },
      { "less", abA, abB, 3, -1 },
      { "greater", abB, abA, 3, 1 },
      { "count 0", abA, abB, 0, 0 },
      { "negative count", abA, abB, -2, 0 },
      { "null first", nullptr, abA, 3, -1 },
      { "small handle first", SMALL_HANDLE, abA, 3, -1 },
      { "null second", abA, nullptr, 3, 1 },
      { "both null", nullptr, nullptr, 3, 0 },
      { "null first, count 0", nullptr, abA, 0, 0 },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::memory_compare(c.pFirst, c.pSecond, c.iCount), c.iExpected) << c.pszCase;

   }

}


TEST(MemoryFind, FindsTheFirstMatchOrNull)
{

   const char szBuffer[] = "abcabc";

   struct case_t { const char * pszPattern; long long iPatternSize; long long iExpectedOffset; };

   const case_t cases[] =
   {
      { "b", 1, 1 },
      { "ca", 2, 2 },
      { "abc", 3, 0 },
      { "bc", 2, 1 },
      { "abcabc", 6, 0 },
      { "abcabcx", 7, -1 },
      { "cb", 2, -1 },
      { "", 0, -1 },
   };

   for (const auto & c : cases)
   {

      auto p = (const char *) ::memory_find(szBuffer, 6, c.pszPattern, c.iPatternSize);

      long long iOffset = p ? p - szBuffer : -1;

      EXPECT_EQ(iOffset, c.iExpectedOffset) << "pattern \"" << c.pszPattern << "\"";

   }

   EXPECT_EQ(::memory_find(nullptr, 6, "a", 1), nullptr);

   EXPECT_EQ(::memory_find(szBuffer, 6, nullptr, 1), nullptr);

}


TEST(MemoryCopy, CopiesUnlessAPointerIsNull)
{

   char szDestination[] = "xxxx";

   EXPECT_EQ(::memory_copy(szDestination, "ab", 2), szDestination);

   EXPECT_STREQ(szDestination, "abxx");

   EXPECT_EQ(::memory_copy(szDestination, "zz", 0), szDestination);

   EXPECT_EQ(::memory_copy(szDestination, "zz", -1), szDestination);

   EXPECT_STREQ(szDestination, "abxx");

   EXPECT_EQ(::memory_copy(nullptr, "ab", 2), nullptr);

   EXPECT_EQ(::memory_copy(szDestination, nullptr, 2), nullptr);

   EXPECT_EQ(::memory_copy(szDestination, SMALL_HANDLE, 2), nullptr);

   EXPECT_STREQ(szDestination, "abxx");

}
