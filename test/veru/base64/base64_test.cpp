#include "veru/base64/base64.h"
#include "veru/file/memory_file.h"
#include "veru/memory/memory.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

   std::string decoded_text(const ::memory & memory)
   {
      return std::string((const char *) memory.data(), (size_t) memory.size());
   }

}

TEST(Base64, EncodesRfc4648Vectors)
{
   struct case_t { const char * pszInput; const char * pszExpected; };
   const case_t cases[] = {
      { "", "" }, { "f", "Zg==" }, { "fo", "Zm8=" }, { "foo", "Zm9v" },
      { "foob", "Zm9vYg==" }, { "fooba", "Zm9vYmE=" }, { "foobar", "Zm9vYmFy" },
   };
   ::base64 base64;
   for (const auto & c : cases)
   {
      EXPECT_STREQ(base64.encode_to_string(::scoped_string(c.pszInput)).c_str(), c.pszExpected) << '"' << c.pszInput << '"';
   }
}

TEST(Base64, EncodesEveryByteValueWithTheStandardAlphabet)
{
   const unsigned char bytes[] = { 0xFB, 0xFF, 0xBF, 0x00 };
   ::base64 base64;
   EXPECT_STREQ(base64.encode_to_string(::block(bytes, 3)).c_str(), "+/+/");
   EXPECT_STREQ(base64.encode_to_string(::block(bytes + 3, 1)).c_str(), "AA==");
}

TEST(Base64, EncodeWritesToTheOutputFile)
{
   ::base64 base64;
   ::memory_file memoryfile;
   base64.encode(&memoryfile, "foo", 3);
   auto pmemory = memoryfile.get_memory();
   EXPECT_EQ(decoded_text(*pmemory), "Zm9v");
}

TEST(Base64, DecodesGroupsPaddingAndStops)
{
   struct case_t { const char * pszText; const char * pszExpected; bool bResult; };
   const case_t cases[] = {
      { "", "", true },
      { "Zm9v", "foo", true },
      { "Zm8=", "fo", true },
      { "Zg==", "f", true },
      { "Zm9vYmFy", "foobar", true },
      // Characters after the first padded group are not read.
      { "Zg==Zm9v", "f", true },
      { "Zm8=Zm9v", "fo", true },
      { "Zg==!!", "f", true },
      // Input that ends inside a group keeps the complete groups and fails.
      { "Zm9vYm", "foo", false },
      { "Z", "", false },
      // A line break or a space is invalid: the groups before it stay written.
      { "Zm9v\nYmFy", "foo", false },
      { "Zm9vYmFy\r\n", "foobar", false },
      { "Zm 9v", "", false },
      { "Zm9v*", "foo", false },
   };
   ::base64 base64;
   for (const auto & c : cases)
   {
      ::memory memory;
      EXPECT_EQ(base64.decode_to_memory(memory, ::scoped_string(c.pszText)), c.bResult) << '"' << c.pszText << '"';
      EXPECT_EQ(decoded_text(memory), c.pszExpected) << '"' << c.pszText << '"';
   }
}

TEST(Base64, UrlSafeAndDotVariantsDecodeLikeTheStandardAlphabet)
{
   ::base64 base64;
   const char * texts[] = { "+/+/", "-_-_", "._._", "+_-/" };
   for (const char * pszText : texts)
   {
      ::memory memory;
      ASSERT_TRUE(base64.decode_to_memory(memory, ::scoped_string(pszText))) << pszText;
      ASSERT_EQ(memory.size(), 3) << pszText;
      EXPECT_EQ(memory.data()[0], 0xFB) << pszText;
      EXPECT_EQ(memory.data()[1], 0xFF) << pszText;
      EXPECT_EQ(memory.data()[2], 0xBF) << pszText;
   }
}

TEST(Base64, ByteValue255IsInvalid)
{
   ::base64 base64;
   const char sz[] = { 'Z', 'm', '9', (char) 0xFF, 0 };
   ::memory memory;
   EXPECT_FALSE(base64.decode_to_memory(memory, ::scoped_string(sz)));
   EXPECT_EQ(memory.size(), 0);
}

TEST(Base64, DecodeToMemoryReplacesOldContents)
{
   ::base64 base64;
   ::memory memory("0123456789", 10);
   ASSERT_TRUE(base64.decode_to_memory(memory, ::scoped_string("Zm8=")));
   EXPECT_EQ(decoded_text(memory), "fo");
}

TEST(Base64, RoundTripsAllByteValues)
{
   unsigned char bytes[256];
   for (int i = 0; i < 256; i++)
   {
      bytes[i] = (unsigned char) (255 - i);
   }
   ::base64 base64;
   for (int iCount : { 0, 1, 2, 3, 254, 255, 256 })
   {
      ::string str = base64.encode_to_string(::block(bytes, iCount));
      EXPECT_EQ(str.length(), (iCount + 2) / 3 * 4) << iCount;
      ::memory memory;
      ASSERT_TRUE(base64.decode_to_memory(memory, str)) << iCount;
      ASSERT_EQ(memory.size(), iCount);
      EXPECT_EQ(std::string((const char *) memory.data(), (size_t) iCount), std::string((const char *) bytes, (size_t) iCount)) << iCount;
   }
}
