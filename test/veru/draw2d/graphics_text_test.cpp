#include "text_recording_graphics.h"
#include "veru/collection/numeric_array.h"
#include "veru/draw2d/align.h"
#include "veru/exception/interface_only.h"
#include "veru/image/image.h"
#include "veru/user/interaction/enum_element.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/control/style.h"
#include "veru/write_text/font.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   std::vector < double > extent_values(const ::numeric_array < double > & da)
   {
      return std::vector < double >(da.m_begin, da.m_end);
   }


} // namespace


TEST(Draw2dGraphicsText, DrawTextTurnsTabsAndSplitsLines)
{
   struct case_t { const char * psz; int iFlags; std::vector < ::string > lines; };
   const case_t cases[] =
   {
      { "a\tb", 0, { "a b" } },
      { "a\tb", ::e_draw_text_expand_tabs, { "a        b" } },
      { "x\r\ny", 0, { "x", "y" } },
      { "x\n\ry", 0, { "x", "", "y" } },
      { "x\ny", ::e_draw_text_single_line, { "xy" } },
      { "x\n", 0, { "x", "" } },
   };
   for (const auto & c : cases)
   {
      ::draw2d_test::text_fixture fixture;
      ::rectangle_type < double > rectangle{ 5.0, 7.0, 105.0, 107.0 };
      fixture.m_ptext->draw_text(c.psz, rectangle, ::e_align_none, (::enum_draw_text) c.iFlags);
      EXPECT_EQ(fixture.texts(), c.lines) << c.psz << " " << c.iFlags;
      ASSERT_FALSE(fixture.m_ptext->m_textcalla.empty());
      EXPECT_EQ(fixture.m_ptext->m_textcalla[0].x, 5.0);
      EXPECT_EQ(fixture.m_ptext->m_textcalla[0].y, 7.0);
   }
}


TEST(Draw2dGraphicsText, DrawTextOffsetsByTheWholeTextsSize)
{
   ::draw2d_test::text_fixture fixture;
   ::rectangle_type < double > rectangle{ 0.0, 0.0, 100.0, 100.0 };
   // "ab\ncd" measures 50 wide as a whole (five characters), 20 high
   fixture.m_ptext->draw_text("ab\ncd", rectangle, (::enum_align) (::e_align_right | ::e_align_vertical_center), ::e_draw_text_none);
   ASSERT_EQ(fixture.m_ptext->m_textcalla.size(), 2u);
   EXPECT_EQ(fixture.m_ptext->m_textcalla[0].x, 50.0);
   EXPECT_EQ(fixture.m_ptext->m_textcalla[0].y, 40.0);
   EXPECT_EQ(fixture.m_ptext->m_textcalla[1].y, 60.0) << "each line moves down by its height";
   fixture.m_ptext->m_textcalla.clear();
   fixture.m_ptext->draw_text("ab\ncd", rectangle, ::e_align_horizontal_center, ::e_draw_text_none);
   ASSERT_FALSE(fixture.m_ptext->m_textcalla.empty());
   EXPECT_EQ(fixture.m_ptext->m_textcalla[0].x, 25.0) << "centred across";
   EXPECT_EQ(fixture.m_ptext->m_textcalla[0].y, 0.0);
}


TEST(Draw2dGraphicsText, TextOutSkipsAnEmptyTextAndDrawsPlainlyOverAnEmptyMask)
{
   ::draw2d_test::fixture fixture;
   auto & graphics = *fixture.m_pgraphics;
   // The base drawer throws: reaching it shows the text went to the back-end.
   EXPECT_NO_THROW(graphics.text_out(0.0, 0.0, ""));
   graphics.m_pimageAlphaBlend = ::pointer < ::image::image >::adopt(new ::image::image());
   EXPECT_THROW(graphics.text_out(0.0, 0.0, "a"), ::interface_only);
   ::write_text::text_metric textmetric;
   textmetric.m_dHeight = 7.0;
   graphics.get_text_metrics_into(textmetric);
   EXPECT_EQ(textmetric.m_dHeight, 7.0) << "no font, nothing copied";
   auto pfont = ::pointer < ::write_text::font >::adopt(new ::write_text::font());
   pfont->m_daMetrics[0] = 20.0;
   pfont->m_daMetrics[1] = 15.0;
   graphics.set_font(pfont);
   graphics.get_text_metrics_into(textmetric);
   EXPECT_EQ(textmetric.m_dHeight, 20.0);
   EXPECT_EQ(textmetric.m_dAscent, 15.0);
}


TEST(Draw2dGraphicsText, PrefixMarkerDrawsTheNextCharacterBold)
{
   ::draw2d_test::text_fixture fixture;
   EXPECT_EQ(fixture.m_ptext->draw_text_ex("&File", { 0.0, 0.0, 200.0, 40.0 }, ::e_align_none, ::e_draw_text_none), 1);
   ASSERT_EQ(fixture.m_ptext->m_textcalla.size(), 3u);
   EXPECT_STREQ(fixture.m_ptext->m_textcalla[0].m_strText.c_str(), "");
   EXPECT_STREQ(fixture.m_ptext->m_textcalla[1].m_strText.c_str(), "F");
   EXPECT_EQ(fixture.m_ptext->m_textcalla[1].m_iWeight, 700);
   EXPECT_STREQ(fixture.m_ptext->m_textcalla[2].m_strText.c_str(), "ile");
   EXPECT_EQ(fixture.m_ptext->m_textcalla[2].m_iWeight, 400);
   EXPECT_EQ(fixture.m_ptext->m_textcalla[2].x, 10.0);
   EXPECT_EQ(fixture.m_ptext->get_font(), fixture.m_pfont.get()) << "the previous font is selected again";
}


TEST(Draw2dGraphicsText, DoubledAmpersandAndNoPrefixFlagKeepTheText)
{
   struct case_t { const char * psz; int iFlags; const char * pszDrawn; };
   const case_t cases[] = { { "a&&b", 0, "a&b" }, { "a&b", 1, "a&b" }, { "&&", 0, "&" } };
   for (const auto & c : cases)
   {
      ::draw2d_test::text_fixture fixture;
      EXPECT_EQ(fixture.m_ptext->draw_text_ex(c.psz, { 0.0, 0.0, 200.0, 40.0 }, ::e_align_none, (::enum_draw_text) c.iFlags), 1);
      EXPECT_EQ(fixture.texts(), (std::vector < ::string >{ c.pszDrawn })) << c.psz;
      EXPECT_EQ(fixture.m_ptext->m_textcalla[0].m_iWeight, 400);
   }
}


TEST(Draw2dGraphicsText, PrefixOfAMultiByteCharacterDrawsTheWholeCharacter)
{
   ::draw2d_test::text_fixture fixture;
   fixture.m_ptext->draw_text_ex("&\xC3\x89t\xC3\xA9", { 0.0, 0.0, 200.0, 40.0 }, ::e_align_none, ::e_draw_text_none);
   ASSERT_EQ(fixture.m_ptext->m_textcalla.size(), 3u);
   EXPECT_STREQ(fixture.m_ptext->m_textcalla[1].m_strText.c_str(), "\xC3\x89");
   EXPECT_STREQ(fixture.m_ptext->m_textcalla[2].m_strText.c_str(), "t\xC3\xA9");
}


TEST(Draw2dGraphicsText, DrawTextExAnswersForEmptyInputs)
{
   ::draw2d_test::text_fixture fixture;
   EXPECT_EQ(fixture.m_ptext->draw_text_ex("", { 0.0, 0.0, 100.0, 40.0 }, ::e_align_none, ::e_draw_text_none), 255);
   EXPECT_EQ(fixture.m_ptext->draw_text_ex("a", { 0.0, 0.0, 0.0, 40.0 }, ::e_align_none, ::e_draw_text_none), 0);
   EXPECT_EQ(fixture.m_ptext->draw_text_ex("a", { 0.0, 0.0, 5.0, 40.0 }, ::e_align_none, ::e_draw_text_none), 0) << "no character fits";
   ::draw2d_test::text_recording_graphics graphicsWithoutFont;
   EXPECT_EQ(graphicsWithoutFont.draw_text_ex("a", { 0.0, 0.0, 100.0, 40.0 }, ::e_align_none, ::e_draw_text_none), 255);
   EXPECT_TRUE(fixture.m_ptext->m_textcalla.empty());
}


TEST(Draw2dGraphicsText, WidthHandlingCutsEllipsisesOrBreaksWords)
{
   struct case_t { const char * psz; int iFlags; double dHeight; std::vector < ::string > lines; };
   const case_t cases[] =
   {
      { "abcdefgh", 0, 40.0, { "abcde" } },
      // candidates "a...", "ab..." (50 wide) fit, "abc..." does not
      { "abcdefgh", ::e_draw_text_end_ellipsis, 40.0, { "ab..." } },
      { "ab", ::e_draw_text_end_ellipsis, 40.0, { "ab" } },
      { "aaa bbb", ::e_draw_text_word_break, 40.0, { "aaa", "bbb" } },
      // no room for a second line: the text ends with "..." and fits
      { "aaa bbb", ::e_draw_text_word_break, 30.0, { "aaa..." } },
   };
   for (const auto & c : cases)
   {
      ::draw2d_test::text_fixture fixture;
      EXPECT_EQ(fixture.m_ptext->draw_text_ex(c.psz, { 0.0, 0.0, 55.0 + (c.dHeight < 40.0 ? 10.0 : 0.0), c.dHeight }, ::e_align_none, (::enum_draw_text) c.iFlags), 1) << c.psz;
      EXPECT_EQ(fixture.texts(), c.lines) << c.psz << " " << c.iFlags;
   }
   ::draw2d_test::text_fixture fixture;
   fixture.m_ptext->draw_text_ex("aaa bbb", { 0.0, 0.0, 55.0, 40.0 }, ::e_align_none, ::e_draw_text_word_break);
   ASSERT_EQ(fixture.m_ptext->m_textcalla.size(), 2u);
   EXPECT_EQ(fixture.m_ptext->m_textcalla[1].y, 20.0) << "the rest goes one line down";
}


TEST(Draw2dGraphicsText, TextWithANulOrACutSequenceStillLaysOut)
{
   // A NUL byte or a sequence cut short is a character of its own bytes: every walk moves on.
   struct case_t { ::string str; int iFlags; double dWidth; std::vector < ::string > lines; };
   const case_t cases[] =
   {
      { ::string("ab\0cd", 5), 0, 15.0, { "a" } },
      { ::string("ab\xE2", 3), 0, 25.0, { "ab" } },
      { ::string("ab\0cd", 5), ::e_draw_text_word_break, 15.0, { "a", ::string("b\0cd", 4) } },
      { ::string("ab\xE2", 3), ::e_draw_text_end_ellipsis, 55.0, { ::string("ab\xE2", 3) } },
   };
   for (const auto & c : cases)
   {
      ::draw2d_test::text_fixture fixture;
      EXPECT_EQ(fixture.m_ptext->draw_text_ex(c.str, { 0.0, 0.0, c.dWidth, 100.0 }, ::e_align_none, (::enum_draw_text) c.iFlags), 1) << c.iFlags;
      EXPECT_EQ(fixture.texts(), c.lines) << c.iFlags;
   }
   ::draw2d_test::text_fixture fixture;
   ::numeric_array < double > daStart;
   ::numeric_array < double > daEnd;
   EXPECT_EQ(fixture.m_ptext->get_character_extents(daStart, daEnd, ::string("a\xC3", 2)), 2);
}


TEST(Draw2dGraphicsText, ManyBrokenLinesAndRectanglesAtTheIntEnds)
{
   // One line a character, far more lines than calls could nest (0x01: no prefix markers).
   ::draw2d_test::text_fixture fixture;
   const std::string strLong(30000, 'a');
   EXPECT_EQ(fixture.m_ptext->draw_text_ex(strLong.c_str(), { 0.0, 0.0, 15.0, 1e9 }, ::e_align_none, (::enum_draw_text) (::e_draw_text_word_break | 0x01)), 1);
   ASSERT_EQ(fixture.m_ptext->m_textcalla.size(), 30000u);
   EXPECT_EQ(fixture.m_ptext->m_textcalla.back().y, 29999.0 * 20.0);
   struct case_t { ::rectangle_type < double > rectangle; std::vector < ::string > lines; };
   const case_t cases[] =
   {
      { { -10.0, 0.0, 2147483647.0, 100.0 }, { "aaa bbb" } },
      { { -1e12, 0.0, 1e12, 100.0 }, { "aaa bbb" } },
      { { 0.0, 2147483000.0, 35.0, 2147483647.0 }, { "aaa", "bbb" } },
   };
   for (const auto & c : cases)
   {
      ::draw2d_test::text_fixture fixtureEnds;
      EXPECT_EQ(fixtureEnds.m_ptext->draw_text_ex("aaa bbb", c.rectangle, ::e_align_none, ::e_draw_text_word_break), 1);
      EXPECT_EQ(fixtureEnds.texts(), c.lines);
   }
}


TEST(Draw2dGraphicsText, CharacterExtentsRepeatPerByte)
{
   ::draw2d_test::text_fixture fixture;
   ::numeric_array < double > daStart;
   ::numeric_array < double > daEnd;
   EXPECT_EQ(fixture.m_ptext->get_character_extents(daStart, daEnd, "a\xC3\xA9"), 3);
   EXPECT_EQ(extent_values(daStart), (std::vector < double >{ 0.0, 10.0, 10.0 }));
   EXPECT_EQ(extent_values(daEnd), (std::vector < double >{ 10.0, 20.0, 20.0 }));
   EXPECT_EQ(fixture.m_ptext->get_character_extents(daStart, daEnd, "ab\ncd"), 5);
   EXPECT_EQ(daEnd[4], 20.0) << "measured from the last line break";
   EXPECT_EQ(fixture.m_ptext->get_character_extents(daStart, daEnd, "abc", 0, 0), 0);
   EXPECT_EQ(fixture.m_ptext->get_character_extents(daStart, daEnd, "abc", 4), 0);
   EXPECT_EQ(fixture.m_ptext->get_character_extents(daStart, daEnd, ""), 0);
   EXPECT_EQ(daStart.get_count(), 0);
}


TEST(Draw2dGraphicsText, AlignmentMovesOnlyForOneBitPerAxis)
{
   const ::rectangle_type < double > rectangleOuter{ 0.0, 0.0, 100.0, 50.0 };
   const ::rectangle_type < double > rectangle{ 10.0, 10.0, 30.0, 20.0 };
   struct case_t { int iAlign; double left; double top; };
   const case_t cases[] =
   {
      { 0x01, 0.0, 10.0 }, { 0x08, 80.0, 10.0 }, { 0x20, 40.0, 10.0 }, { 0x09, 10.0, 10.0 },
      { 0x02, 10.0, 0.0 }, { 0x04, 10.0, 40.0 }, { 0x10, 10.0, 20.0 }, { 0x06, 10.0, 10.0 }, { 0x30, 40.0, 20.0 },
   };
   for (const auto & c : cases)
   {
      auto r = ::draw2d::align_rectangle(rectangle, rectangleOuter, c.iAlign);
      EXPECT_EQ(r.left, c.left) << c.iAlign;
      EXPECT_EQ(r.top, c.top) << c.iAlign;
      EXPECT_EQ(r.width(), 20.0);
   }
}


namespace
{


   // An element with one font for its own style and another for any other, recording what it is asked.
   class styled_element :
      public ::user::interaction
   {
   public:

      ::pointer < ::user::style_base > m_pstyleOwn = ::pointer < ::user::style_base >::adopt(new ::user::style_base());
      ::pointer < ::write_text::font > m_pfontOwn = ::pointer < ::write_text::font >::adopt(new ::write_text::font());
      ::pointer < ::write_text::font > m_pfontOther = ::pointer < ::write_text::font >::adopt(new ::write_text::font());
      ::enum_element m_eelementAsked = ::e_element_none;
      int m_iStateAsked = -1;

      styled_element() { m_pstyle = m_pstyleOwn; }

      ::pointer < ::write_text::font > get_style_font(::user::style_base * pstyle, ::enum_element eelement, int iState) override
      {
         m_eelementAsked = eelement;
         m_iStateAsked = iState;
         return pstyle == m_pstyleOwn.get() ? m_pfontOwn : m_pfontOther;
      }

   };


} // namespace


TEST(Draw2dGraphicsText, FontsFromStylesTakeTheContextsStyleBeforeTheElements)
{
   ::draw2d_test::text_recording_graphics graphics;
   auto pelement = ::pointer < styled_element >::adopt(new styled_element());
   auto pstyleContext = ::pointer < ::user::style_base >::adopt(new ::user::style_base());
   graphics.set_font_from_style(pelement, ::e_element_client, 3);
   EXPECT_EQ(graphics.m_pfont.get(), pelement->m_pfontOwn.get()) << "the element's style without one on the context";
   EXPECT_EQ(pelement->m_eelementAsked, ::e_element_client);
   EXPECT_EQ(pelement->m_iStateAsked, 3);
   graphics.m_pstyle = pstyleContext;
   graphics.set_font_from_style(pelement, ::e_element_item, 0);
   EXPECT_EQ(graphics.m_pfont.get(), pelement->m_pfontOther.get()) << "the context's style first";
   EXPECT_EQ(pelement->m_eelementAsked, ::e_element_item);
}

