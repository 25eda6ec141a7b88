#include "text_test_support.h"

#include "veru/text/code_page.h"
#include "veru/text/utf16_to_utf8.h"
#include "veru/text/utf8_to_utf16.h"
#include "veru/text/utf8_validity.h"

#include <gtest/gtest.h>

namespace
{
   // Valid text converts without a replacement and round-trips byte for
   // byte; any text converts to well-paired UTF-16 of exactly the measured length.
   void check_sequence(const char * p, long long iCount)
   {
      long long iUnits = utf8_to_utf16_length(p, iCount);
      wd16_character wsz[16];
      ASSERT_LT(iUnits, 16);
      long long iResult = utf8_to_utf16(wsz, p, iCount);
      std::string strBytes = hex_bytes(p, iCount);
      ASSERT_TRUE(iResult == iUnits || iResult == -1) << strBytes;
      bool bValid = is_valid_utf8(p, iCount);
      bool bReplaced = false;
      for (long long i = 0; i < iUnits; i++)
      {
         auto u = (unsigned short) wsz[i];
         bReplaced = bReplaced || u == 0xFFFD;
         if (u >= 0xD800 && u <= 0xDBFF)
         {
            ASSERT_TRUE(i + 1 < iUnits && (unsigned short) wsz[i + 1] >= 0xDC00 && (unsigned short) wsz[i + 1] <= 0xDFFF) << strBytes;
            i++;
         }
         else
         {
            ASSERT_FALSE(u >= 0xDC00 && u <= 0xDFFF) << strBytes;
         }
      }
      if (!bValid)
      {
         EXPECT_TRUE(bReplaced) << strBytes << ": invalid text must show a replacement";
         return;
      }
      EXPECT_EQ(iResult, iUnits) << strBytes;
      char sz[64];
      long long iBytes = utf16_to_utf8(sz, wsz, iUnits);
      EXPECT_EQ(hex_bytes(sz, iBytes), strBytes) << "round trip";
   }
}

TEST(Utf8Consistency, EveryTwoByteTextAgreesAcrossValidityLengthAndConversion)
{
   for (unsigned int u = 0; u < 0x10000; u++)
   {
      char sz[2] = { (char) (u >> 8), (char) (u & 0xFF) };
      if (sz[0] == 0 || sz[1] == 0)
      {
         continue;
      }
      check_sequence(sz, 2);
      if (HasFatalFailure()) return;
   }
}

TEST(Utf8Consistency, ThreeAndFourByteBoundariesAgree)
{
   const unsigned char uchaLeads[] = { 0xE0, 0xE1, 0xED, 0xEE, 0xEF, 0xF0, 0xF4, 0xF5 };
   for (unsigned char uchLead : uchaLeads)
   {
      for (unsigned int u = 0x0101; u < 0x10000; u++)
      {
         char sz[4] = { (char) uchLead, (char) (u >> 8), (char) (u & 0xFF), (char) 0x80 };
         if (sz[1] == 0 || sz[2] == 0)
         {
            continue;
         }
         check_sequence(sz, uchLead >= 0xF0 ? 4 : 3);
         if (HasFatalFailure()) return;
      }
   }
}

TEST(CodePage, AnyUnitCountGivesAStringOfThatLength)
{
   std::string strLegacy;
   std::string strUtf8;
   for (int n = 1; n <= 40; n++)
   {
      strLegacy += (char) (0xC0 + n);
      strUtf8 += "\xF0\x9F\x98\x80";
      EXPECT_EQ(wstring_from_code_page(1252, ::scoped_string(strLegacy.data(), n)).length(), n) << "1252, n = " << n;
      EXPECT_EQ(wstring_from_code_page(65001, ::scoped_string(strUtf8.data(), 4 * n)).length(), 2 * n) << "65001, n = " << n;
   }
}
