#include "nano2d_test_support.h"
#include "veru/nano2d/text_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   std::vector < std::string > rows_of(::nano2d::text_box * ptextbox)
   {
      std::vector < std::string > rows;
      if (!ptextbox)
      {
         return rows;
      }
      for (auto & prow : ptextbox->rows)
      {
         rows.emplace_back(prow->text.begin(), (size_t) prow->text.length());
      }
      return rows;
   }


} // namespace


TEST(Nano2dText, AlignmentCodesAreStoredAsDraw2dCodes)
{
   struct case_t { int align; int stored; };
   const case_t cases[] = { { 18, 48 }, { 9, 3 }, { 17, 17 }, { 4, 12 }, { 0, 5 }, { 0x41, 5 }, { 2 + 32, 36 } };
   for (auto & c : cases) EXPECT_EQ(::nano2d::stored_text_align(c.align), c.stored) << c.align;
}


TEST(Nano2dText, TextIsPlacedByTheAlignmentAndMeasuredLarger)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   pcontext->reset();
   pcontext->text_align(2 + 16);
   auto rectangle = pcontext->text(10, 20, "ab");
   EXPECT_FLOAT_EQ((rectangle.left + rectangle.right) / 2.f, 10.f);
   EXPECT_FLOAT_EQ((rectangle.top + rectangle.bottom) / 2.f, 20.f);
   EXPECT_FLOAT_EQ(rectangle.right - rectangle.left, 20.2f);
   EXPECT_FLOAT_EQ(rectangle.bottom - rectangle.top, 20.2f);
   ASSERT_EQ(pcontext->m_rectangleaText.size(), 1u);
   pcontext->text_align(4);
   float fa[4] = {};
   EXPECT_EQ(pcontext->text_bounds(50, 0, "abc", fa), 50.f) << "right alignment ends at x";
   EXPECT_EQ(fa[0], 20.f);
}


TEST(Nano2dText, BreakTextSplitsAtSpacesLineBreaksAndOverWideWords)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   pcontext->reset();
   struct case_t { const char * text; float width; std::vector < std::string > rows; };
   const case_t cases[] =
   {
      { "abc def", 35, { "abc", "def" } },
      { "a\r\nb", 100, { "a", "b" } },
      { "a\n\rb", 100, { "a", "b" } },
      { "a\n\nb", 100, { "a", "", "b" } },
      { "   abc", 100, { "abc" } },
      { "a\n   b", 100, { "a", "b" } },
      { "abcdef", 35, { "abc", "def" } },
   };
   for (auto & c : cases)
   {
      auto ptextbox = pcontext->break_text(c.text, c.width);
      EXPECT_EQ(rows_of(ptextbox.get()), c.rows) << c.text;
   }
   EXPECT_FALSE(pcontext->break_text("", 100)) << "an empty text has no box";
   auto ptextbox = pcontext->break_text("abc def", 35);
   EXPECT_EQ(ptextbox->rows[1]->width, 30.f);
   EXPECT_EQ(ptextbox->break_width, 35.f);
}


TEST(Nano2dText, EachIdeographMayStartARow)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   pcontext->reset();
   // Three ideographs of three bytes each, 30 wide apiece at 10 a byte.
   auto ptextbox = pcontext->break_text("\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80", 65);
   ASSERT_TRUE(ptextbox);
   EXPECT_EQ(ptextbox->rows.get_count(), 2);
}


TEST(Nano2dText, TextBoxRowsAreDrawnAndMeasuredByLine)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   pcontext->reset();
   pcontext->text_align(2 + 8);
   auto ptextbox = pcontext->break_text("abc de", 35);
   pcontext->draw_text_box(0, 0, ptextbox.get());
   auto & rectanglea = pcontext->m_rectangleaText;
   ASSERT_EQ(rectanglea.size(), 2u);
   EXPECT_FLOAT_EQ((float) rectanglea[0].left, 2.5f) << "centred in the break width";
   EXPECT_FLOAT_EQ((float) rectanglea[1].left, 7.5f);
   EXPECT_FLOAT_EQ((float) rectanglea[1].top, 20.f) << "one line height down";
   EXPECT_EQ(pcontext->current_state()->text_align, 32 + 2) << "the alignment comes back";
   float fa[4] = {};
   pcontext->text_box_bounds(5, 5, ptextbox.get(), fa);
   EXPECT_EQ(fa[0], 5.f);
   EXPECT_EQ(fa[2], 35.f);
   EXPECT_EQ(fa[3], 45.f);
   pcontext->text_box_bounds(5, 5, nullptr, fa);
   EXPECT_EQ(fa[2], 5.f);
   EXPECT_EQ(fa[3], 5.f);
   pcontext->draw_text_box(0, 0, nullptr);
   EXPECT_EQ(rectanglea.size(), 2u);
   pcontext->text_align(1 + 8);
   pcontext->draw_text_box(0, 0, ptextbox.get());
   ASSERT_EQ(rectanglea.size(), 4u);
   EXPECT_FLOAT_EQ((float) rectanglea[2].top, 0.f) << "left and top: the first row hangs from y";
}


TEST(Nano2dText, GlyphPositionsStopAtTheCapacityAndWalkCharacters)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   pcontext->reset();
   ::nano2d::glyph_position positions[8];
   ::string strAbc("abcdef");
   EXPECT_EQ(pcontext->text_glyph_positions(0, 0, strAbc, positions, 3), 3);
   EXPECT_EQ(positions[2].x, 20.f);
   EXPECT_EQ(positions[2].max_x, 30.f);
   ::string strAccent("\xC3\xA9" "a");
   EXPECT_EQ(pcontext->text_glyph_positions(0, 0, strAccent, positions, 8), 2);
   EXPECT_EQ(positions[1].str - positions[0].str, 2);
   ::string strCut("a\xC3");
   EXPECT_EQ(pcontext->text_glyph_positions(0, 0, strCut, positions, 8), 1) << "a character the end cuts short";
   float fAscender = 0, fDescender = 0, fLine = 0;
   pcontext->text_metrics(&fAscender, &fDescender, &fLine);
   EXPECT_EQ(fAscender, 15.f);
   EXPECT_EQ(fLine, 20.f);
   pcontext->text_metrics(nullptr, nullptr, nullptr);
}
