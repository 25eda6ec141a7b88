#include "veru/atom/atom.h"
#include "veru/exception/exception.h"
#include "veru/string/text_functions.h"

#include <gtest/gtest.h>

#include <cstdarg>


namespace
{


   int format_into(char * pszBuffer, ::std::size_t uCapacity, const char * pszFormat, ...)
   {

      va_list arguments;

      va_start(arguments, pszFormat);

      auto iCount = ::format_to_buffer(pszBuffer, uCapacity, pszFormat, arguments);

      va_end(arguments);

      return iCount;

   }


} // namespace


TEST(TextFunctions, CaseInsensitiveEndsFoldsOnlyAsciiLetters)
{

   struct case_t { const char * m_psz; const char * m_pszSuffix; bool m_bExpected; };

   const case_t cases[] =
   {
      { "Photo.PNG", ".png", true },
      { "x", "", true },
      { "", "", true },
      { "", "a", false },
      { "a.pn", ".png", false },
      { "caf\xC3\x89", "\xC3\xA9", false },
      { "PNG", "photo.png", false },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(::case_insensitive_ends(c.m_psz, c.m_pszSuffix), c.m_bExpected) << "\"" << c.m_psz << "\" \"" << c.m_pszSuffix << "\"";

   }

}


TEST(TextFunctions, AsciiSpaceIsSpaceTabLineFeedAndCarriageReturnOnly)
{

   for (char ch : { ' ', '\t', '\n', '\r' })
   {

      EXPECT_TRUE(::is_ascii_space(ch)) << (int) ch;

   }

   for (char ch : { '\v', '\f', 'a', '\0' })
   {

      EXPECT_FALSE(::is_ascii_space(ch)) << (int) ch;

   }

}


TEST(TextFunctions, Utf8PreviousCharacterStepsOverOneCharacterWithinTheBound)
{

   const char sz[] = "a\xC3\xA9";

   auto pszEnd = sz + 3;

   EXPECT_EQ(::utf8_previous_character(pszEnd, sz), sz + 1);

   EXPECT_EQ(::utf8_previous_character(sz + 1, sz), sz);

   EXPECT_EQ(::utf8_previous_character(sz, sz), nullptr) << "at the bound";

   EXPECT_EQ(::utf8_previous_character(pszEnd, sz + 2), sz + 2) << "a sequence cut by the bound: nothing before it is read";

   const char szEuro[] = "\xE2\x82\xAC";

   EXPECT_EQ(::utf8_previous_character(szEuro + 3, szEuro), szEuro);

   const char szStray[] = "ab\x80";

   EXPECT_EQ(::utf8_previous_character(szStray + 3, szStray), szStray + 2) << "a byte no lead byte explains counts alone";

}


TEST(TextFunctions, FormatToBufferAnswersTheCountOrMinusOne)
{

   char sz[8];

   EXPECT_EQ(format_into(sz, sizeof(sz), "%d-%s", 42, "ab"), 5);

   EXPECT_STREQ(sz, "42-ab");

   EXPECT_EQ(format_into(sz, sizeof(sz), "%s", "too long for it"), -1);

   EXPECT_STREQ(sz, "") << "nothing half-written";

   EXPECT_EQ(format_into(sz, sizeof(sz), nullptr), -1);

}


TEST(TextFunctions, FormatfMakesAStringOfExactlyTheFormattedLength)
{

   auto str = ::formatf("%s=%05d", "id", 42);

   EXPECT_EQ(str, "id=00042");

   EXPECT_EQ(str.length(), 8);

   EXPECT_TRUE(::formatf("%s", "").is_empty());

   try
   {

      ::formatf(nullptr);

      FAIL() << "a null format was accepted";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ((unsigned int) exception.m_estatus.as_i64(), 0x800007D2u);

   }

}


TEST(TextFunctions, AnAtomIsEmptyWhenNullEmptyOrATextWithoutACharacter)
{

   struct case_atom { const char * m_pszCase; ::atom m_atom; bool m_bEmpty; };

   const case_atom casea[] =
   {
      { "null", ::atom(), true },
      { "empty kind", ::atom(e_atom_empty, 0), true },
      { "empty text", ::atom(""), true },
      { "text", ::atom("a"), false },
      { "integer 0", ::atom(0, 0), false },
      { "integer family 255", ::atom(255, 7), false },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(::is_empty(c.m_atom), c.m_bEmpty) << c.m_pszCase;

   }

}


TEST(TextFunctions, Utf8LeadLengthCountsTheLeadBytesLeadingOnes)
{
   struct case_t { unsigned char uch; int iLength; };
   const case_t cases[] = {
      { 0x41, 1 }, { 0x80, 1 }, { 0xBF, 1 }, { 0xC0, 2 }, { 0xDF, 2 }, { 0xE0, 3 }, { 0xEF, 3 },
      { 0xF0, 4 }, { 0xF7, 4 }, { 0xF8, 5 }, { 0xFB, 5 }, { 0xFC, 6 }, { 0xFF, 6 },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(utf8_lead_length(c.uch), c.iLength) << std::hex << (int) c.uch;
   }
}
