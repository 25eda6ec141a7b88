#include "veru/string/string.h"
#include "veru/string/string_heap_data.h"
#include "veru/unicode/wide_trim.h"

#include <gtest/gtest.h>


namespace
{


   ::wstring wide_text(const char * psz)
   {

      return ::wstring(psz);

   }


   ::scoped_wstring blank_and_tab()
   {

      static const wd16_character s_wsz[] = { ' ', '\t', 0 };

      return ::scoped_wstring(s_wsz);

   }


} // namespace


TEST(WideString, TrimRight_RemovesTrailingCharactersOfTheSet)
{

   struct trim_case { const char * m_psz; const char * m_pszTrimmed; };

   const trim_case trimcasea[] =
   {
      { "ab  \t", "ab" },
      { " \t \t", "" },
      { "a b", "a b" },
      { "", "" },
      { "\tab", "\tab" },
   };

   for (auto & trimcase : trimcasea)
   {

      auto wstr = wide_text(trimcase.m_psz);

      auto pBlock = wstr.m_begin;

      bool bPrivateBlock = wstr.has_heap_data();

      trim_right(wstr, blank_and_tab());

      // A block of its own is cut in place; only a shared one is copied.
      if (bPrivateBlock && !wstr.is_empty())
      {

         EXPECT_EQ(wstr.m_begin, pBlock) << "\"" << trimcase.m_psz << "\"";

      }

      EXPECT_TRUE(::wstring::equals(wstr, wide_text(trimcase.m_pszTrimmed))) << "\"" << trimcase.m_psz << "\"";

      EXPECT_EQ(wstr.c_str()[wstr.length()], 0) << "\"" << trimcase.m_psz << "\"";

   }

}


TEST(WideString, TrimRight_WithAnEmptySetChangesNothing)
{

   auto wstr = wide_text("ab  ");

   trim_right(wstr, ::scoped_wstring());

   EXPECT_EQ(wstr.length(), 4);

}


TEST(WideString, TrimRight_OfASharedStringCopiesFirst)
{

   auto wstr = wide_text("ab  \t");

   ::wstring wstrShared(wstr);

   trim_right(wstr, blank_and_tab());

   EXPECT_EQ(wstr.length(), 2);

   EXPECT_EQ(wstrShared.length(), 5);

   EXPECT_NE(wstr.m_begin, wstrShared.m_begin);

}


TEST(WideString, Assign_OfASharedStringRaisesTheBlockCountByOne)
{

   auto wstr = wide_text("shared text");

   ASSERT_TRUE(wstr.has_heap_data());

   auto iCountBefore = wstr.heap_data()->reference_count();

   ::wstring wstrCopy;

   wstrCopy = wstr;

   EXPECT_EQ(wstrCopy.m_begin, wstr.m_begin);

   EXPECT_EQ(wstr.heap_data()->reference_count(), iCountBefore + 1);

   wstrCopy += (wd16_character) '!';

   EXPECT_NE(wstrCopy.m_begin, wstr.m_begin);

   EXPECT_EQ(wstr.heap_data()->reference_count(), iCountBefore);

   EXPECT_EQ(wstr.length(), 11);

}
