#include "../object/object_test_types.h"

#include "veru/atom/atom.h"

#include <gtest/gtest.h>

#include <typeinfo>


namespace atom_test
{


   namespace inner
   {


      struct thing
      {
      };


   } // namespace inner


} // namespace atom_test


namespace
{


   // A heap text, so its block count shows sharing.
   ::string heap_text(const char * psz)
   {

      ::string str;

      str.append(psz);

      return str;

   }


} // namespace


TEST(Atom, Hash_MatchesTheFormulaOfEachKind)
{

   struct case_t { ::atom atom; unsigned int uHash; const char * pszCase; };

   const case_t cases[] =
   {
      { ::atom(0, 0x1234), 0x12u, "kind 0 id 0x1234" },
      { ::atom(1, 0), 0x1000000u, "kind 1 id 0" },
      { ::atom("ab"), 3233u, "text ab: tail taken backwards" },
      { ::atom("abcd"), 0x64636261u, "text abcd: one group, no tail" },
      { ::atom("abcde"), 0x64636261u * 32u + 101u, "text abcde: group then tail" },
      { ::atom("abcdefgh"), 0x64636261u * 32u + 0x68676665u, "text abcdefgh: two groups" },
      { ::atom(""), 0u, "empty text: kind only" },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(c.atom.hash(), c.uHash) << c.pszCase;

   }

}


TEST(Atom, TextForm_OfEachKind)
{

   struct case_t { ::atom atom; const char * pszText; };

   const case_t cases[] =
   {
      { ::atom(), "(null)" },
      { ::atom(-2, 0), "(empty)" },
      { ::atom(3, 42), "42" },
      { ::atom(0, -5), "-5" },
      { ::atom(-5, 42), "(atom : type:-5,body:42)" },
      { ::atom(-3, 7), "(atom : type:-3,body:7)" },
      { ::atom(-3, -1), "(atom : type:-3,body:18446744073709551615)" },
      { ::atom("text"), "text" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(c.atom.as_string().c_str(), c.pszText) << "kind " << c.atom.m_etype;

   }

}


TEST(Atom, Equality_TextFromCStringAndFromStringAreEqual)
{

   ::atom atomCString("abc");

   ::atom atomString(heap_text("abc"));

   EXPECT_TRUE(atomCString == atomString);

   EXPECT_EQ(atomCString.hash(), atomString.hash());

   EXPECT_FALSE(::atom(0, 1) == atomCString);

   EXPECT_FALSE(::atom(0, 5) == ::atom("5")) << "integer 5 and text 5 are different keys";

   EXPECT_TRUE(::atom(7, 5) == ::atom(7, 5));

   EXPECT_FALSE(::atom(7, 5) == ::atom(8, 5));

}


TEST(Atom, TypeNames_AreDemangledWithoutClassOrStruct)
{

   widget widget;

   ::atom atomWidget(&widget);

   EXPECT_STREQ(atomWidget.as_string().c_str(), "widget");

   ::atom atomPoint(typeid(point));

   EXPECT_EQ(atomPoint.m_etype, 256);

   EXPECT_STREQ(atomPoint.as_string().c_str(), "point");

   EXPECT_STREQ(::atom(typeid(atom_test::inner::thing)).as_string().c_str(), "atom_test::inner::thing");

   EXPECT_STREQ(::atom(typeid(::atom)).as_string().c_str(), "atom");

}


TEST(Atom, NullInputs_GiveNullOrEmptyTextAtoms)
{

   ::atom atomObject((const ::particle *) nullptr);

   EXPECT_EQ(atomObject.m_etype, -1);

   ::atom atomText((const char *) nullptr);

   EXPECT_EQ(atomText.m_etype, 256);

   EXPECT_FALSE(atomText.has_text());

   EXPECT_TRUE(::atom("x").has_text());

   EXPECT_FALSE(::atom(3, 42).has_text());

}


TEST(Atom, Assign_IntegerOverTextReleasesTheText)
{

   auto str = heap_text("shared text");

   ASSERT_NE(str.heap_data(), nullptr);

   ::atom atom(str);

   EXPECT_EQ(str.heap_data()->reference_count(), 2);

   atom = ::atom(4, 99);

   EXPECT_EQ(str.heap_data()->reference_count(), 1);

   EXPECT_EQ(atom.m_etype, 4);

   EXPECT_EQ(atom.m_iId, 99);

}


TEST(Atom, Assign_TextToItselfKeepsTextAndCount)
{

   auto str = heap_text("self");

   ::atom atom(str);

   auto & atomSame = atom;

   atom = atomSame;

   EXPECT_EQ(str.heap_data()->reference_count(), 2);

   EXPECT_STREQ(atom.as_string().c_str(), "self");

}


TEST(Atom, CopyAndAssign_ShareTheText)
{

   auto str = heap_text("copied");

   ::atom atom(str);

   ::atom atomCopy(atom);

   ::atom atomAssigned;

   atomAssigned = atom;

   EXPECT_EQ(str.heap_data()->reference_count(), 4);

   ::atom atomOtherText("other");

   atomOtherText = atom;

   EXPECT_EQ(str.heap_data()->reference_count(), 5);

   EXPECT_TRUE(atomOtherText == atom);

}


TEST(Atom, Clear_ReleasesAndGoesBackToNull)
{

   auto str = heap_text("cleared");

   ::atom atom(str);

   atom.clear();

   EXPECT_EQ(atom.m_etype, -1);

   EXPECT_EQ(str.heap_data()->reference_count(), 1);

   EXPECT_STREQ(atom.as_string().c_str(), "(null)");

}


TEST(Atom, TextHeldElsewhere_OfNoCharactersHasNoTextAndFormsEmpty)
{

   static const char s_sz[] = "abc";

   // Kinds from 65536 on hold the three words of a text that lives elsewhere.
   ::atom atom;

   atom.m_str.m_begin = s_sz;

   atom.m_str.m_end = s_sz;

   atom.m_etype = ::e_atom_owned_text_end;

   EXPECT_FALSE(atom.has_text()) << "begin at its end: no character, though one follows";

   ::string str("left over");

   atom.format_text(str);

   EXPECT_STREQ(str.c_str(), "");

   atom.m_str.m_end = s_sz + 2;

   EXPECT_TRUE(atom.has_text());

   atom.format_text(str);

   EXPECT_STREQ(str.c_str(), "ab");

   // Nothing of it is owned: clearing only forgets the words.
   atom.clear();

}
