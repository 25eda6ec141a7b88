#include "veru/user/input/key_shortcut.h"

#include <gtest/gtest.h>


TEST(KeyShortcut, WritesTheTextOfEachKeyKind)
{

   struct key_text_case { long long iKey; const char * pszText; };

   const key_text_case keytextcasea[] =
   {
      { 0, "" },
      { 2, "0" },
      { 11, "9" },
      { 12, "A" },
      { 37, "Z" },
      { 43, " " },
      { 77, "F1" },
      { 100, "F24" },
      { 101, "" },
      { 102, "" },
      { 103, "+" },
      { 104, "-" },
      { 1, "" },
      { 38, "" },
      { 105, "" },
      { 12 | 0xC00000000, "" },
      { 77 | 0x3000000000, "" },
   };

   for (auto & keytextcase : keytextcasea)
   {

      EXPECT_STREQ(::key_shortcut_text((::user::enum_key) keytextcase.iKey).c_str(), keytextcase.pszText) << keytextcase.iKey;

   }

}


TEST(KeyShortcut, ReadsKeysAndModifierWords)
{

   constexpr long long iControl = 0xC00000000;
   constexpr long long iAlt = 0x3000000000;
   constexpr long long iShift = 0x300000000;
   constexpr long long iCommand = 0xC000000000;

   struct key_read_case { const char * pszText; long long iExpected; };

   const key_read_case keyreadcasea[] =
   {
      { "", 0 },
      { "0", 2 },
      { "9", 11 },
      { "a", 12 },
      { "A", 12 },
      { "F", 17 },
      { "z", 37 },
      { " ", 43 },
      { "F1", 77 },
      { "F10", 86 },
      { "F24", 100 },
      { "F4x", 80 },
      { "F25", 0 },
      { "F0", 0 },
      { "Fx", 0 },
      { "F99999999999999999999", 0 },
      { "f1", 0 },
      { "+", 101 },
      { "-", 102 },
      { "*", 0 },
      { "AB", 0 },
      { "CONTROL+SHIFT+A", 12 | iControl | iShift },
      { "SHIFT+CONTROL+A", 12 | iControl | iShift },
      { "CONTROL+F", 17 | iControl },
      { "CONTROL+F4", 80 | iControl },
      { "ALT+ ", 43 | iAlt },
      { "COMMAND+ALT+F12", 88 | iAlt | iCommand },
      { "CONTROL+CONTROL+X", 35 | iControl },
      { "CONTROL++", 101 | iControl },
      { "A+CONTROL+", 0 | iControl },
      { "control+A", 0 },
      { "SHIFT+control+A", 0 | iShift },
      { "SHIFCONTROL+T+B", 13 | iControl | iShift },
   };

   for (auto & keyreadcase : keyreadcasea)
   {

      EXPECT_EQ((long long) ::parse_key_shortcut(keyreadcase.pszText), keyreadcase.iExpected) << "\"" << keyreadcase.pszText << "\"";

   }

}


TEST(KeyShortcut, KeyTextsReadWithoutModifierWords)
{

   EXPECT_EQ(::parse_key_text("CONTROL+A"), ::user::e_key_none);

   for (long long iKey = ::user::e_key_0; iKey <= ::user::e_key_f24; iKey++)
   {

      auto str = ::key_shortcut_text((::user::enum_key) iKey);

      if (str.is_empty())
      {

         continue;

      }

      EXPECT_EQ((long long) ::parse_key_text(str), iKey) << "\"" << str.c_str() << "\"";

   }

}
