#include "string_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StringConstruction, LiteralEndingInNulIsReferredInPlaceWithFlags1)
{
   static const char szLiteral[41] = "0123456789012345678901234567890123456789";
   string str(szLiteral);
   EXPECT_EQ(str.length(), 40);
   EXPECT_EQ(str.m_erange, 1u);
   EXPECT_EQ(str.m_begin, szLiteral) << "a literal is not copied";
}

TEST(StringConstruction, ArrayWithoutNulKeepsEveryByteWithFlags0)
{
   static const char a[41] = { 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x',
      'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x',
      'x', 'x', 'x', 'x', 'x', 'x', 'x', 'y' };
   string str(a);
   scoped_string scopedstr(a);
   EXPECT_EQ(str.length(), 41);
   EXPECT_EQ(str.m_erange, 0u);
   EXPECT_EQ(str.m_begin, a);
   EXPECT_EQ(scopedstr.length(), 41);
   EXPECT_EQ(scopedstr.m_erange, 0u);
}

TEST(StringConstruction, WritableArrayIsCopiedUpToItsFirstNul)
{
   char szBuffer[32] = "abc";
   string str(szBuffer);
   scoped_string scopedstr(szBuffer);
   EXPECT_EQ(str.length(), 3);
   EXPECT_EQ(str.m_erange, 3u);
   EXPECT_NE(str.m_begin, szBuffer) << "a buffer may change after the string is made";
   EXPECT_EQ(scopedstr.length(), 3);
   char aFull[3] = { 'x', 'y', 'z' };
   EXPECT_EQ(string(aFull).length(), 3) << "never read past the array";
}

TEST(StringConstruction, DefaultAndEmptyTextsShareTheStaticEmptyText)
{
   string strDefault;
   string strNull((const char *) nullptr);
   string strEmptyRange("abc", 0);
   const char * psz = "";
   string strEmptyCString(psz);
   for (const string * pstr : { &strDefault, &strNull, &strEmptyRange, &strEmptyCString })
   {
      EXPECT_EQ(pstr->m_erange, 4u);
      EXPECT_EQ(pstr->m_begin, string::static_empty_text());
      EXPECT_TRUE(pstr->is_empty());
      EXPECT_STREQ(pstr->c_str(), "");
   }
}

TEST(StringConstruction, CStringAndRangeAreCopiedIntoANewBlock)
{
   char sz[] = "hello world";
   const char * psz = sz;
   string strCString(psz);
   string strRange(sz, 5);
   EXPECT_EQ(strCString.m_erange, 3u);
   EXPECT_NE(strCString.m_begin, sz);
   EXPECT_STREQ(strCString.c_str(), "hello world");
   EXPECT_EQ(strRange.m_erange, 3u);
   EXPECT_STREQ(strRange.c_str(), "hello");
   EXPECT_EQ(reference_count_of(strRange), 1);
   EXPECT_GE(strRange.heap_data()->m_iCapacity, 6);
}

TEST(StringConstruction, CopyOfAHeapStringSharesItsBlock)
{
   string str("abc", 3);
   ASSERT_EQ(reference_count_of(str), 1);
   {
      string strCopy(str);
      EXPECT_EQ(strCopy.m_begin, str.m_begin);
      EXPECT_EQ(strCopy.m_erange, str.m_erange);
      EXPECT_EQ(reference_count_of(str), 2);
   }
   EXPECT_EQ(reference_count_of(str), 1) << "destroying the copy drops its reference";
}

TEST(StringConstruction, CopyOfALiteralBackedStringGetsItsOwnBlock)
{
   string strLiteral("literal");
   string strCopy(strLiteral);
   EXPECT_EQ(strCopy.m_erange, 3u);
   EXPECT_NE(strCopy.m_begin, strLiteral.m_begin);
   EXPECT_STREQ(strCopy.c_str(), "literal");
   EXPECT_EQ(reference_count_of(strCopy), 1);
}

TEST(StringConstruction, MovedFromStringIsZeroedAndReadsEmpty)
{
   string str("abc", 3);
   const char * pText = str.m_begin;
   string strMoved(static_cast < string && >(str));
   EXPECT_EQ(strMoved.m_begin, pText);
   EXPECT_EQ(str.m_begin, nullptr);
   EXPECT_EQ(str.m_end, nullptr);
   EXPECT_EQ(str.m_erange, 0u);
   EXPECT_TRUE(str.is_empty());
   EXPECT_EQ(str.length(), 0);
   EXPECT_STREQ(str.c_str(), "");
}

TEST(StringConstruction, ScopedStringFromStringIsANonOwningView)
{
   string str("abc", 3);
   {
      scoped_string scopedstr(str);
      EXPECT_EQ(scopedstr.m_begin, str.m_begin);
      EXPECT_EQ(scopedstr.m_erange, str.m_erange);
      EXPECT_EQ(reference_count_of(str), 1);
      string strFromScoped(scopedstr);
      EXPECT_EQ(reference_count_of(str), 2) << "a string made from the view shares the block";
   }
   EXPECT_EQ(reference_count_of(str), 1);
}

TEST(StringConstruction, ScopedStringFromPointerAndCount)
{
   const char * psz = "abcdef";
   struct case_t { const char * p; long long iCount; long long iLength; };
   const case_t cases[] = { { psz, 3, 3 }, { psz, 0, 0 }, { psz, -2, 0 }, { nullptr, 4, 0 }, { (const char *) 0x100, 4, 0 } };
   for (const auto & c : cases)
   {
      scoped_string scopedstr(c.p, c.iCount);
      EXPECT_EQ(scopedstr.length(), c.iLength) << "count " << c.iCount;
      EXPECT_EQ(scopedstr.m_erange, 0u) << "count " << c.iCount;
   }
}

TEST(StringConstruction, ScopedStringCStrCopiesAnUnterminatedRangeOnly)
{
   const char * psz = "abcdef";
   scoped_string scopedstrRange(psz, 3);
   EXPECT_STREQ(scopedstrRange.c_str(), "abc");
   EXPECT_EQ(scopedstrRange.m_erange, 0x8003u) << "the copy is owned by the scoped string";
   scoped_string scopedstrTerminated(psz);
   EXPECT_EQ(scopedstrTerminated.c_str(), psz);
}

TEST(StringConstruction, OwnCopyOfAScopedStringIsPrivateAndOwned)
{
   string str("text", 4);
   scoped_string scopedstr(str);
   scopedstr.own_copy();
   EXPECT_NE(scopedstr.m_begin, str.m_begin);
   EXPECT_EQ(scopedstr.m_erange, 0x8003u);
   EXPECT_EQ(reference_count_of(str), 1);
   EXPECT_TRUE(string::equals(scopedstr, str));
   scoped_string scopedstrEmpty;
   string::detach_buffer(scopedstrEmpty);
   EXPECT_EQ(scopedstrEmpty.m_erange, 4u);
}

TEST(StringConstruction, CopyOfAnOwningScopedStringDoesNotOwn)
{
   scoped_string scopedstr(u"owned");
   ASSERT_EQ(scopedstr.m_erange & 0x8002u, 0x8002u);
   string strShare(scopedstr);
   EXPECT_EQ(strShare.m_erange & 0x8000u, 0u) << "ownership never passes into a string";
   EXPECT_EQ(reference_count_of(strShare), 2);
   {
      scoped_string scopedstrCopy(scopedstr);
      EXPECT_EQ(scopedstrCopy.m_erange & 0x8000u, 0u);
   }
   EXPECT_EQ(reference_count_of(strShare), 2) << "a copy's destruction releases nothing";
   // Assigned or moved to itself, a sole owner keeps its text (the release must not come first).
   // Looked at before the text is read: a freed block may still hold it.
   scoped_string scopedstrSole(u"sole");
   auto pszSole = scopedstrSole.m_begin;
   auto & scopedstrSelf = scopedstrSole;
   scopedstrSole = scopedstrSelf;
   EXPECT_EQ(scopedstrSole.m_erange & 0x8000u, 0x8000u) << "and still owns it";
   EXPECT_EQ(scopedstrSole.m_begin, pszSole);
   EXPECT_STREQ(scopedstrSole.c_str(), "sole");
   EXPECT_EQ(scopedstrSole.c_str(), pszSole) << "its own block, not a copy";
   scopedstrSole = static_cast < scoped_string && >(scopedstrSelf);
   EXPECT_EQ(scopedstrSole.m_erange & 0x8000u, 0x8000u) << "moved to itself";
   EXPECT_EQ(scopedstrSole.m_begin, pszSole) << "moved to itself";
   EXPECT_STREQ(scopedstrSole.c_str(), "sole") << "moved to itself";
   // Assigned, another scoped string views the same text without owning it.
   scoped_string scopedstrAssigned("before");
   scopedstrAssigned = scopedstr;
   EXPECT_EQ(scopedstrAssigned.m_begin, scopedstr.m_begin);
   EXPECT_EQ(scopedstrAssigned.length(), 5);
   EXPECT_EQ(scopedstrAssigned.m_erange & 0x8000u, 0u) << "assigned, it does not own";
   // Moved from, it names nothing, so only the new holder releases the text.
   scoped_string scopedstrMoved(static_cast < scoped_string && >(scopedstr));
   EXPECT_TRUE(scopedstr.is_empty());
   EXPECT_EQ(scopedstr.m_erange & 0x8000u, 0u);
   EXPECT_STREQ(scopedstrMoved.c_str(), "owned");
   // An empty one's text is the empty text, never null, even over no characters at all.
   EXPECT_STREQ(scopedstr.c_str(), "");
   scoped_string scopedstrNothing((const char *) nullptr, 0);
   EXPECT_STREQ(scopedstrNothing.c_str(), "");
}
