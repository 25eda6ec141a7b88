#include "../draw2d/text_recording_graphics.h"
#include "veru/collection/pointer_array.h"
#include "veru/exception/exception.h"
#include "veru/string_array/string_array.h"
#include "veru/write_text/text.h"
#include "veru/write_text/text_out_array.h"

#include <gtest/gtest.h>

#include <climits>


namespace
{


   std::vector < ::string > wrapped(::draw2d_test::text_fixture & fixture, const char * psz, double dWidth, unsigned int uWrap, ::collection::count * pcInserted = nullptr)
   {
      ::string_array stra;
      stra.add(::string(psz));
      auto c = fixture.m_ptext->wrap_line(stra, 0, dWidth, uWrap);
      if (pcInserted)
      {
         *pcInserted = c;
      }
      std::vector < ::string > pieces;
      for (auto & str : stra)
      {
         pieces.push_back(str);
      }
      return pieces;
   }


} // namespace


TEST(WriteTextDrawer, LayoutKeepsEmptyLinesAsAdvanceOnly)
{
   ::draw2d_test::text_fixture fixture;
   ::write_text::text_out_array textouta;
   fixture.m_ptext->layout_text(textouta, "a\n\nb", { 0, 0, 100, 99 }, fixture.m_pfont, ::e_align_none, 0);
   ASSERT_EQ(textouta.get_count(), 2);
   EXPECT_STREQ(textouta[0]->m_strText.c_str(), "a");
   EXPECT_EQ(textouta[0]->y, 0.0);
   EXPECT_STREQ(textouta[1]->m_strText.c_str(), "b");
   EXPECT_EQ(textouta[1]->y, 40.0) << "two line advances of 20";
   EXPECT_EQ(textouta[1]->m_pfont.get(), fixture.m_pfont.get());
   ::write_text::text_out_array textoutaEmpty;
   fixture.m_ptext->layout_text(textoutaEmpty, "", { 0, 0, 100, 99 }, fixture.m_pfont, ::e_align_vertical_center, 0);
   EXPECT_EQ(textoutaEmpty.get_count(), 0);
}


TEST(WriteTextDrawer, AlignmentPlacesRunsInTheRectangle)
{
   ::draw2d_test::text_fixture fixture;
   struct case_t { const char * psz; ::rectangle_type < int > rectangle; int iAlign; double x0; double y0; double y1; };
   const ::rectangle_type < int > rectangle{ 0, 0, 100, 99 };
   // The widest rectangle spans 2^32 pixels on each axis, past what an int holds.
   const ::rectangle_type < int > rectangleWidest{ INT_MIN, INT_MIN, INT_MAX, INT_MAX };
   const case_t cases[] =
   {
      // width 101: a run of 40 goes to 61 at the right, 30.5 in the centre
      { "abcd", rectangle, ::e_align_right, 61.0, 0.0, -1.0 },
      { "abcd", rectangle, ::e_align_horizontal_center, 30.5, 0.0, -1.0 },
      // height 100, two lines of 20: 60 free at the bottom, 30 in the centre
      { "ab\ncd", rectangle, ::e_align_vertical_center, 0.0, 30.0, 50.0 },
      { "ab\ncd", rectangle, ::e_align_bottom, 0.0, 60.0, 80.0 },
      { "abcd", rectangleWidest, ::e_align_right, 4294967256.0, 0.0, -1.0 },
      { "ab\ncd", rectangleWidest, ::e_align_bottom, 0.0, 4294967256.0, 4294967276.0 },
   };
   for (const auto & c : cases)
   {
      ::write_text::text_out_array textouta;
      fixture.m_ptext->layout_text(textouta, c.psz, c.rectangle, fixture.m_pfont, (::enum_align) c.iAlign, 0);
      ASSERT_GE(textouta.get_count(), 1) << c.psz;
      EXPECT_EQ(textouta[0]->x, c.x0) << c.iAlign;
      EXPECT_EQ(textouta[0]->y, c.y0) << c.iAlign;
      if (c.y1 >= 0.0)
      {
         ASSERT_EQ(textouta.get_count(), 2);
         EXPECT_EQ(textouta[1]->y, c.y1) << c.iAlign;
      }
   }
}


TEST(WriteTextDrawer, RunOfWidth41AlignsRightAt60)
{
   ::draw2d_test::text_fixture fixture;
   auto ptextout = ::pointer < ::write_text::text_out >::adopt(new ::write_text::text_out());
   ptextout->cx = 41.0;
   ::write_text::text_out_array textouta;
   textouta.add(ptextout.get());
   // Runs the array already held are aligned too.
   fixture.m_ptext->layout_text(textouta, "", { 0, 0, 100, 99 }, fixture.m_pfont, ::e_align_right, 0);
   EXPECT_EQ(textouta[0]->x, 60.0);
}


TEST(WriteTextDrawer, LayoutWithoutAFontThrows)
{
   ::draw2d_test::text_fixture fixture;
   ::write_text::text_out_array textouta;
   EXPECT_THROW(fixture.m_ptext->layout_text(textouta, "a", { 0, 0, 10, 10 }, nullptr, ::e_align_none, 0), ::exception);
}


TEST(WriteTextDrawer, WordWrapKeepsEveryCharacter)
{
   ::draw2d_test::text_fixture fixture;
   ::collection::count cInserted = -1;
   // "aaa b" is 50 wide: it overflows 45
   EXPECT_EQ(wrapped(fixture, "aaa bbb", 45.0, 2, &cInserted), (std::vector < ::string >{ "aaa", "bbb" }));
   EXPECT_EQ(cInserted, 1);
   // the overflow comes at the space after the word: the next piece starts at the next word
   EXPECT_EQ(wrapped(fixture, "aaa bbb", 35.0, 2), (std::vector < ::string >{ "aaa", "bbb" }));
   EXPECT_EQ(wrapped(fixture, "aaaaaa", 25.0, 2), (std::vector < ::string >{ "aa", "aa", "aa" })) << "a word wider than the line is cut";
   EXPECT_EQ(wrapped(fixture, "aa bb cc", 1000.0, 2), (std::vector < ::string >{ "aa bb cc" }));
   EXPECT_EQ(wrapped(fixture, "aa\xC2\xA0" "bb", 35.0, 2), (std::vector < ::string >{ "aa", "bb" })) << "no-break space is whitespace";
}


TEST(WriteTextDrawer, CharacterWrapKeepsAnOverWideCharacterAlone)
{
   ::draw2d_test::text_fixture fixture;
   ::collection::count cInserted = -1;
   EXPECT_EQ(wrapped(fixture, "abc", 5.0, 3, &cInserted), (std::vector < ::string >{ "a", "b", "c" }));
   EXPECT_EQ(cInserted, 2);
   EXPECT_EQ(wrapped(fixture, "abcde", 20.0, 1), (std::vector < ::string >{ "ab", "cd", "e" })) << "the last character stays";
   EXPECT_EQ(wrapped(fixture, "\xC3\xA9\xC3\xA9\xC3\xA9", 20.0, 3), (std::vector < ::string >{ "\xC3\xA9\xC3\xA9", "\xC3\xA9" })) << "by characters, not bytes";
   for (unsigned int uWrap : { 0u, 4u })
   {
      EXPECT_EQ(wrapped(fixture, "abcde", 20.0, uWrap, &cInserted), (std::vector < ::string >{ "abcde" }));
      EXPECT_EQ(cInserted, 0);
   }
}


TEST(WriteTextDrawer, WrappedLayoutContinuesAfterTheInsertedPieces)
{
   ::draw2d_test::text_fixture fixture;
   ::write_text::text_out_array textouta;
   fixture.m_ptext->layout_text(textouta, "abcde\nxy", { 0, 0, 19, 99 }, fixture.m_pfont, ::e_align_none, 3);
   std::vector < ::string > stra;
   for (auto & ptextout : textouta)
   {
      stra.push_back(ptextout->m_strText);
   }
   EXPECT_EQ(stra, (std::vector < ::string >{ "ab", "cd", "e", "xy" }));
   EXPECT_EQ(textouta[3]->y, 60.0);
}


TEST(WriteTextDrawer, TextRunsSelectTheirFontBeforeDrawing)
{
   ::draw2d_test::text_fixture fixture;
   auto pfontBold = ::pointer < ::write_text::font >::adopt(new ::write_text::font());
   pfontBold->set_bold(true);
   ::write_text::text_out_array textouta;
   for (auto pfont : { pfontBold.get(), (::write_text::font *) nullptr })
   {
      auto ptextout = ::pointer < ::write_text::text_out >::adopt(new ::write_text::text_out());
      ptextout->m_strText = "x";
      ptextout->m_pfont = pfont;
      ptextout->x = 3.0;
      textouta.add(ptextout.get());
   }
   fixture.m_ptext->draw_text_out_array(textouta);
   ASSERT_EQ(fixture.m_ptext->m_textcalla.size(), 2u);
   EXPECT_EQ(fixture.m_ptext->m_textcalla[0].m_iWeight, 700);
   EXPECT_EQ(fixture.m_ptext->m_textcalla[1].m_iWeight, 700) << "a run without a font keeps the current one";
   EXPECT_EQ(fixture.m_ptext->m_textcalla[0].x, 3.0);
}
