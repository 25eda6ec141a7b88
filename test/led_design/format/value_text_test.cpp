#include "led_design/format/value_text.h"
#include "led_design/screen/cabinet_key_set.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include <string>


namespace
{


   ::color::color rgba(int r, int g, int b, int a) { return { (unsigned char) r, (unsigned char) g, (unsigned char) b, (unsigned char) a }; }


   std::string text_of(const ::string & str) { return std::string(str.c_str(), (size_t) str.length()); }


   // The failure text of a reader, or "" when it did not fail.
   template < typename FUNCTION >
   std::string failure_of(FUNCTION function)
   {

      try
      {

         function();

      }
      catch (const char * psz)
      {

         return psz;

      }

      return "";

   }


} // namespace


TEST(ValueText, ColorFromTextReadsHexNumbersAndDefaultsToWhite)
{

   struct case_t { const char * text; ::color::color expected; };

   const case_t cases[] =
   {
      { "ff0000", rgba(255, 0, 0, 255) },
      { "00ff0080", rgba(0, 255, 0, 128) },
      { "FF00", rgba(255, 255, 255, 255) },
      { "ff00", rgba(255, 255, 255, 255) },
      { "1 0 0", rgba(255, 0, 0, 255) },
      { "0.5 0.5 0.5 0.5", rgba(127, 127, 127, 127) },
      { "zz0000", rgba(255, 255, 255, 255) },
      { "", rgba(255, 255, 255, 255) },
      { "1.5 -0.1 0 1", rgba(126, 231, 0, 255) },
      // Huge and non-finite numbers give a byte, never undefined behaviour.
      { "1e30 1e400 nan 0", rgba(0, 255, 255, 0) },
      { "1e37 0 0 1", rgba(255, 0, 0, 255) },
      // As the standard scan reads them: a sign and "0x" within a two-character field
      // (a negative value keeps its low 8 bits), hexadecimal floats, too small a number as 0.
      { "+f0000", rgba(15, 0, 0, 255) },
      { "-f0000", rgba(241, 0, 0, 255) },
      { "0x1234", rgba(0, 0x12, 0x34, 255) },
      { "00ff0x80", rgba(0, 255, 0, 0x80) },
      { "0X0x0x", rgba(0, 0, 0, 255) },
      { "+-0000", rgba(255, 255, 255, 255) },
      { " f0000", rgba(240, 0, 0, 255) },
      { "0x1p-1 -0x1p-1 0x.8 1", rgba(127, 129, 127, 255) },
      { "1e-400 -1e-400 0x1p-2000 0.5", rgba(0, 0, 0, 127) },
      // Too large by its digits though its exponent is negative: 1e310.
      { "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000e-10 0 0 1", rgba(255, 0, 0, 255) },
      { "0x 0 0 0 1", rgba(255, 255, 255, 255) },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(color_from_text(c.text), c.expected) << c.text;

   }

   // Too large by its digits, none of them a zero, though its exponent is negative.
   EXPECT_EQ(color_from_text((std::string(320, '9') + "e-5 0 0 1").c_str()), rgba(255, 0, 0, 255));

   // Too large by its exponent, though its fraction runs on past it.
   EXPECT_EQ(color_from_text(("2." + std::string(400, '0') + "e308 0 0 1").c_str()), rgba(255, 0, 0, 255));

}


TEST(ValueText, ColorToTextWritesSixDecimals)
{

   EXPECT_EQ(text_of(color_to_text(rgba(63, 127, 127, 255))), "0.247059 0.498039 0.498039 1.000000");

   EXPECT_EQ(text_of(color_to_text(rgba(2, 0, 0, 255))), "0.007843 0.000000 0.000000 1.000000");

}


TEST(ValueText, EveryColorByteSurvivesWriteAndRead)
{

   for (int i = 0; i < 256; i++)
   {

      auto color = rgba(i, 255 - i, i, (i * 7) & 0xFF);

      EXPECT_EQ(color_from_text(color_to_text(color)), color) << i;

   }

}


TEST(ValueText, ColorListsSplitAtTheSeparator)
{

   ::color_array colora;

   colors_from_text(colora, "ff0000||00ff00|", "|");

   ASSERT_EQ(colora.get_count(), 3);

   EXPECT_EQ(colora[1], rgba(255, 255, 255, 255));

   EXPECT_EQ(text_of(colors_to_text(colora, "|")), "1.000000 0.000000 0.000000 1.000000|1.000000 1.000000 1.000000 1.000000|0.000000 1.000000 0.000000 1.000000");

}


TEST(ValueText, FlagFromTextTakesWordsAndWholeIntegersThatSaturateNeverWrap)
{

   struct case_t { const char * text; long long expected; };

   const case_t cases[] =
   {
      { "yes", 1 }, { "Off", 0 }, { "TRUE", 1 }, { "no", 0 }, { "42", 42 }, { "-7", -7 }, { "", 0 }, { "-", 0 },
      { "4294967295", 4294967295LL },
      { "4294967301", 4294967301LL },
      // Every digit counts: a number too long for its field is out of its range.
      { "123456789012", 123456789012LL },
      { "99999999999999999999", INTEGER_SATURATION },
      { "-99999999999999999999", -INTEGER_SATURATION },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(flag_from_text(c.text), c.expected) << c.text;

   }

   for (auto psz : { "1.5", " 1", "1 ", "12x", "123456789012x" })
   {

      EXPECT_EQ(failure_of([psz] { flag_from_text(psz); }), CONSUME_INTEGER_FAILURE) << psz;

   }

}


TEST(ValueText, HalfColumnsAreFourBits)
{

   struct case_t { const char * text; int expected; };

   const case_t cases[] = { { "0101", 5 }, { "1", 1 }, { "", 0 }, { "000011", 0 }, { "1000", 8 }, { "10", 2 } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(half_columns_from_text(c.text), c.expected) << c.text;

   }

   EXPECT_EQ(failure_of([] { half_columns_from_text("0102"); }), BITSET_FAILURE);

   EXPECT_EQ(failure_of([] { half_columns_from_text("00002"); }), BITSET_FAILURE);

   EXPECT_EQ(text_of(half_columns_to_text(5)), "0101");

   EXPECT_EQ(text_of(half_columns_to_text(9)), "1001");

}


TEST(ValueText, KeysKeepTheLatestFirstAndStopAtABadPiece)
{

   ::cabinet_key_set set;

   keys_from_text(set, "65538|3|3", "|");

   EXPECT_EQ(set.get_count(), 2);

   EXPECT_EQ(text_of(keys_to_text(set, "|")), "3|65538");

   EXPECT_EQ(failure_of([&set] { keys_from_text(set, "7|x|9", "|"); }), CONSUME_INTEGER_FAILURE);

   EXPECT_TRUE(set.contains(7));

   EXPECT_FALSE(set.contains(9));

}


// Counted, the keys of a whole grid are as long as written, the negative ones past column
// 32767 and the rows of every width among them.
TEST(ValueText, AGridsKeysTextLengthIsCountedWithoutMakingTheKeys)
{

   struct case_t { int m_iColumns; int m_iRows; };

   const case_t casea[] = { { 0, 5 }, { 5, 0 }, { 1, 1 }, { 4, 3 }, { 2, 65535 }, { 32770, 2 }, { 65535, 1 }, { 40, 700 } };

   for (const auto & c : casea)
   {

      ::cabinet_key_set set;

      for (int iColumn = 0; iColumn < c.m_iColumns; iColumn++)
      {

         for (int iRow = 0; iRow < c.m_iRows; iRow++)
         {

            set.add(cabinet_key(iColumn, iRow));

         }

      }

      EXPECT_EQ(grid_keys_text_length(c.m_iColumns, c.m_iRows, LLONG_MAX), keys_to_text(set, "|").length()) << c.m_iColumns << " x " << c.m_iRows;

   }

   // Past the bound the counting stops, over it.
   const long long iLength = grid_keys_text_length(65535, 65535, 16777216);

   EXPECT_GT(iLength, 16777216);

   EXPECT_LT(iLength, grid_keys_text_length(65535, 65535, LLONG_MAX));

}


TEST(ValueText, NamesAreQuotedEscapedAndReadBack)
{

   ::string_array stra;

   stra.add("A");

   stra.add("B\"C");

   stra.add("back\\slash");

   auto str = names_to_text(stra, " ");

   EXPECT_EQ(text_of(str), "\"A\" \"B\\\"C\" \"back\\\\slash\"");

   ::string_array straRead;

   names_from_text(straRead, str);

   ASSERT_EQ(straRead.get_count(), 3);

   for (::collection::index i = 0; i < 3; i++)
   {

      EXPECT_EQ(text_of(straRead[i]), text_of(stra[i]));

   }

   ::string_array straOther;

   names_from_text(straOther, "'it\\'s' Port \"never\"");

   ASSERT_EQ(straOther.get_count(), 1);

   EXPECT_EQ(text_of(straOther[0]), "it\\'s");

   names_from_text(straOther, "\"unclosed");

   EXPECT_EQ(straOther.get_count(), 1);

}


TEST(ValueText, LineBreaksInNamesBecomeBlanks)
{

   ::string_array stra;

   stra.add("two\r\nlines\nhere\r");

   EXPECT_EQ(text_of(names_to_text(stra, " ")), "\"two lines here \"");

   EXPECT_EQ(text_of(single_line("a\r\nb")), "a b");

}


TEST(ValueText, NumbersReadAsFarAsTheyGo)
{

   EXPECT_FLOAT_EQ(float_from_text("  500.5mm"), 500.5f);

   EXPECT_FLOAT_EQ(float_from_text("+2e1"), 20.0f);

   EXPECT_FLOAT_EQ(float_from_text("mm"), 0.0f);

   EXPECT_FLOAT_EQ(float_from_text("1e300"), 0.0f);

   EXPECT_FLOAT_EQ(float_from_text("inf"), 0.0f);

   EXPECT_FLOAT_EQ(float_from_text("0x1.8p3"), 12.0f);

   EXPECT_FLOAT_EQ(float_from_text(" -0X10mm"), -16.0f);

   EXPECT_FLOAT_EQ(float_from_text("0x"), 0.0f);

   EXPECT_FLOAT_EQ(float_from_text("1e-400"), 0.0f);

   EXPECT_FLOAT_EQ(float_from_text("+-1"), 0.0f);

   // Written in the shortest form that reads back as the same float; the largest float's
   // own shortest form reads as a double past it, so its exact value is written.
   struct case_t { float f; const char * psz; };

   const case_t cases[] = { { 500.0f, "500" }, { 0.75f, "0.75" }, { 1.5707964f, "1.5707964" }, { 0.1234567f, "0.1234567" }, { -2.5e-8f, "-2.5e-08" }, { 3.4028235e38f, "3.4028234663852886e+38" } };

   for (auto & c : cases)
   {

      EXPECT_EQ(text_of(float_to_text(c.f)), c.psz) << c.psz;

   }

   // Every float reads back as itself, across all exponents.
   for (unsigned int u = 0; u < 0x7F800000u; u += 0x7F801u)
   {

      float f;

      std::memcpy(&f, &u, sizeof(f));

      for (float fSigned : { f, -f })
      {

         EXPECT_EQ(float_from_text(float_to_text(fSigned)), fSigned) << u << " " << text_of(float_to_text(fSigned));

      }

   }

   EXPECT_EQ(leading_integer("  12abc"), 12);

   EXPECT_EQ(leading_integer(""), 0);

   EXPECT_EQ(leading_integer("-99999999999999"), -2147483647 - 1);

   EXPECT_EQ(leading_integer("99999999999999"), 2147483647);

   // A piece cut from a longer text ends where the piece does, not at the next digit.
   EXPECT_EQ(leading_integer(::scoped_string("123", 1)), 1);

}
