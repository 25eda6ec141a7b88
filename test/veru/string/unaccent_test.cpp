#include "veru/string/unaccent.h"

#include <gtest/gtest.h>

#include <string>


TEST(Unaccent, AccentedLettersLoseTheirMarksAndOtherBytesStay)
{

   struct case_t { const char * m_pszText; const char * m_pszExpected; };

   const case_t casea[] =
   {
      { "s\xc3\xa3o paulo, br", "sao paulo, br" },
      { "Krak\xc3\xb3w", "Krakow" },
      { "Z\xc3\xbcrich", "Zurich" },
      { "\xc3\x85lesund", "Alesund" },
      { "Stra\xc3\x9f" "e", "Strasse" },
      { "\xc5\x81\xc3\xb3" "d\xc5\xba", "Lodz" },
      { "H\xe1\xba\xa1 N\xe1\xbb\x99i", "Ha Noi" },
      // Already decomposed: the loose combining acute is dropped.
      { "Jose\xcc\x81", "Jose" },
      { "\xd0\x99\xd0\xbe\xd1\x88\xd0\xba\xd0\xb0\xd1\x80-\xd0\x9e\xd0\xbb\xd0\xb0", "\xd0\x98\xd0\xbe\xd1\x88\xd0\xba\xd0\xb0\xd1\x80-\xd0\x9e\xd0\xbb\xd0\xb0" },
      { "\xe6\x9d\xb1\xe4\xba\xac", "\xe6\x9d\xb1\xe4\xba\xac" },
      { "bad \xff\xc3 bytes", "bad \xff\xc3 bytes" },
      { "", "" },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(std::string(::unaccented(c.m_pszText).c_str()), c.m_pszExpected) << c.m_pszText;

   }

}


TEST(Unaccent, TheTableIsSortedForItsBinarySearch)
{

   for (int i = 1; i < g_iUnaccentRowCount; i++)
   {

      ASSERT_LT(g_unaccentrowa[i - 1].m_uCodePoint, g_unaccentrowa[i].m_uCodePoint) << i;

   }

}
