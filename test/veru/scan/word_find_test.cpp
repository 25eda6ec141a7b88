#include "veru/scan/word_find.h"
#include "veru/scan/unicode_class.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

TEST(WordFind, FindWordMatchesWholeWordsOnly)
{
   struct case_t { const char * psz; const char * pszWord; long long iExpected; };
   const case_t cases[] = {
      { "a cat sat", "cat", 2 },
      { "concat cat", "cat", 7 },
      { "cats cat", "cat", 5 },
      { "cat", "cat", 0 },
      { "(cat)", "cat", 1 },
      { "scatter", "cat", -1 },
      { "caterpillar", "cat", -1 },
      { "\xC3\xA9" "cat cat", "cat", 6 },
      { "", "cat", -1 },
      { "cat", "", -1 },
      { "a-b", "-b", 1 },
      { "a dog", "dox", -1 },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(find_word(c.psz, c.pszWord), c.iExpected) << c.psz << " / " << c.pszWord;
   }
}

TEST(WordFind, FindDottedNameIgnoresCase)
{
   struct case_t { const char * pszName; const char * psz; long long iExpected; };
   const case_t cases[] = {
      { "txt", "file.TXT", 4 },
      { "TXT", "a.b.txt", 3 },
      { "gz", "a.tar.gz", 5 },
      { "\xC3\xA9t\xC3\xA9", "x.\xC3\x89T\xC3\x89", 1 },
      { "", "a.txt", -1 },
      { "txt", "atxt", -1 },
      { "txt", "a.", -1 },
      { "txt", "a.doc", -1 },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(find_dotted_name(c.pszName, c.psz), c.iExpected) << c.pszName << " in " << c.psz;
   }
}

TEST(WordFind, ScanCharacterClassesStopsAtASeparator)
{
   character_classes classes = scan_character_classes("ab");
   EXPECT_TRUE(classes.m_bLetter);
   EXPECT_FALSE(classes.m_bDigit);
   EXPECT_FALSE(classes.m_bSeparator);
   classes = scan_character_classes("a 1");
   EXPECT_TRUE(classes.m_bLetter);
   EXPECT_FALSE(classes.m_bDigit) << "the digit comes after the separator";
   EXPECT_TRUE(classes.m_bSeparator);
   classes = scan_character_classes("\xD9\xA3");
   EXPECT_TRUE(classes.m_bDigit) << "Arabic-Indic three";
}

TEST(WordFind, IsAllSeparators)
{
   struct case_t { const char * psz; bool bExpected; };
   const case_t cases[] = {
      { "   ", true }, { "\t\xC2\xA0\r\n", true }, { "\xE3\x80\x80", true }, { "\xE2\x80\xA8", true },
      { " a ", false }, { "", true }, { nullptr, true },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(is_all_separators(c.psz), c.bExpected) << (c.psz ? c.psz : "(null)");
   }
}

TEST(UnicodeClass, LettersDigitsSeparatorsAndFolding)
{
   EXPECT_TRUE(unicode_is_letter(0xE9));
   EXPECT_TRUE(unicode_is_letter(0x416));
   EXPECT_FALSE(unicode_is_letter(0xD7)) << "multiplication sign";
   EXPECT_TRUE(unicode_is_digit('7'));
   EXPECT_FALSE(unicode_is_letter_or_digit('_'));
   EXPECT_TRUE(unicode_is_separator(0x2029));
   EXPECT_FALSE(unicode_is_separator('\t')) << "a tab is a control, not a separator";
   struct case_t { unsigned int u; unsigned int uFolded; };
   const case_t cases[] = {
      { 'A', 'a' }, { 'a', 'a' }, { 0xC9, 0xE9 }, { 0xD7, 0xD7 }, { 0x100, 0x101 }, { 0x101, 0x101 },
      { 0x178, 0xFF }, { 0x389, 0x3AE }, { 0x391, 0x3B1 }, { 0x410, 0x430 }, { 0x401, 0x451 }, { 0xFF21, 0xFF41 },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(unicode_simple_fold(c.u), c.uFolded) << std::hex << c.u;
   }
}
