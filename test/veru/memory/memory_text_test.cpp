#include "memory_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>


TEST(MemoryText, ToHex_TwoUpperCaseDigitsPerByte)
{

   const unsigned char ab[] = { 0x00, 0xAB, 0x7F, 0x10 };

   EXPECT_EQ(text_of(::memory(ab, 2).to_hex()), "00AB");
   EXPECT_EQ(text_of(::memory(ab, 4).to_hex()), "00AB7F10");
   EXPECT_EQ(text_of(::memory().to_hex()), "");

}


TEST(MemoryText, ToBase64_StandardAlphabetWithPadding)
{

   struct case_t { const char * psz; const char * pszBase64; };

   const case_t cases[] =
   {
      { "", "" },
      { "f", "Zg==" },
      { "fo", "Zm8=" },
      { "foo", "Zm9v" },
      { "foobar", "Zm9vYmFy" },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(text_of(::memory(c.psz, (memsize) strlen(c.psz)).to_base64()), c.pszBase64) << "\"" << c.psz << "\"";

   }

   const unsigned char ab[] = { 0xFB, 0xFF, 0xBF };

   EXPECT_EQ(text_of(::memory(ab, 3).to_base64()), "+/+/") << "the two last letters of the standard alphabet";

}


TEST(MemoryText, FromHex_DecodesPairsAndAnOddLastDigit)
{

   struct case_t { const char * pszHex; std::string strExpected; memsize iExpectedResult; };

   const case_t cases[] =
   {
      { "00ab", std::string("\x00\xAB", 2), 4 },
      { "00AB", std::string("\x00\xAB", 2), 4 },
      { "abc", std::string("\xAB\x0C", 2), 4 },
      { "", std::string(), 0 },
      { "g1", std::string("\xF1", 1), 2 },
      { "1g", std::string("\xFF", 1), 2 },
      { "g", std::string("\xFF", 1), 2 },
   };

   for (const auto & c : cases)
   {
      ::memory memory;
      EXPECT_EQ(memory.from_hex(c.pszHex), c.iExpectedResult) << c.pszHex;
      EXPECT_EQ(bytes_of(memory), c.strExpected) << c.pszHex;
   }

}


TEST(MemoryText, GetString_DecodesItsSignatures)
{

   struct case_t { std::string strBytes; const char * pszExpected; };

   const case_t cases[] =
   {
      { std::string("\xEF\xBB\xBF" "A", 4), "A" },
      { std::string("\xFF\xFE" "A\0B\0", 6), "AB" },
      { std::string("\xFF\x3C" "A\0", 4), "A" },
      { std::string("\xFF\xFE" "\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80" },
      { std::string("plain"), "plain" },
      // A signature alone is an empty text.
      { std::string("\xEF\xBB\xBF", 3), "" },
      { std::string("\xFF\xFE", 2), "" },
      { std::string(), "" },
   };

   for (const auto & c : cases)
   {
      EXPECT_EQ(text_of(memory_of(c.strBytes).get_string()), c.pszExpected) << "bytes of " << c.pszExpected;
   }

}


TEST(MemoryText, ToString_UsesItsOwnSecondSignature)
{

   struct case_t { std::string strBytes; std::string strExpected; };

   const case_t cases[] =
   {
      { std::string("\xFF\xFE\x73" "A\0", 5), "A" },
      { std::string("\xFF\x3C" "A\0", 4), "A" },
      { std::string("\xEF\xBB\xBF" "xy", 5), "xy" },
      { std::string("\xFF\xFE" "A\0", 4), std::string("\xFF\xFE" "A\0", 4) },
   };

   for (const auto & c : cases)
   {
      ::string str("old");
      memory_of(c.strBytes).to_string(str);
      EXPECT_EQ(text_of(str), c.strExpected) << "bytes of " << c.strExpected;
   }

}


TEST(MemoryText, GetString_KeepsBytesAfterAnEmbeddedNul)
{

   std::string strBytes("a\0b", 3);

   EXPECT_EQ(text_of(memory_of(strBytes).get_string()), strBytes);

}


TEST(MemoryText, AppendUtf16_LittleEndianUnitsAndSeparateNull)
{

   struct case_t { const char * psz; std::vector < unsigned char > bytes; };

   const case_t cases[] =
   {
      { "ab", { 0x61, 0x00, 0x62, 0x00, 0x00, 0x00 } },
      { "", { 0x00, 0x00 } },
      // U+00E9 and U+1F600 (a surrogate pair).
      { "\xC3\xA9\xF0\x9F\x98\x80", { 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0x00 } },
   };

   for (const auto & c : cases)
   {

      ::memory memory;

      memory.append_utf16(c.psz);

      memory.append_utf16_null();

      ASSERT_EQ((size_t) memory.size(), c.bytes.size()) << c.psz;

      EXPECT_EQ(std::memcmp(memory.data(), c.bytes.data(), c.bytes.size()), 0) << c.psz;

   }

}


TEST(MemoryText, AppendUtf16_DoubleNullTerminatedList)
{

   ::memory memory;

   memory.append_utf16("a");
   memory.append_utf16_null();
   memory.append_utf16("b");
   memory.append_utf16_null();
   memory.append_utf16_null();

   const unsigned char ab[] = { 0x61, 0, 0, 0, 0x62, 0, 0, 0, 0, 0 };

   ASSERT_EQ(memory.size(), (memsize) sizeof(ab));

   EXPECT_EQ(std::memcmp(memory.data(), ab, sizeof(ab)), 0);

}
