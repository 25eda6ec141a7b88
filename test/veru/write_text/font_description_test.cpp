#include "../draw2d/text_recording_graphics.h"
#include "veru/write_text/bad_unit_exception.h"
#include "veru/write_text/font_family.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>


TEST(WriteTextFont, NewFontIsTwelvePointsNormalWithTheDefaultCharacterSet)
{
   ::write_text::font font;
   EXPECT_EQ(font.size_number(), 12.0);
   EXPECT_FALSE(font.m_bFontSizeReal);
   EXPECT_EQ(font.m_eunitFontSize, ::write_text::e_unit_point);
   EXPECT_EQ(font.m_iFontWeight, 400);
   EXPECT_EQ(font.m_iFontWeight2, 400);
   EXPECT_FALSE(font.m_bItalic || font.m_bUnderline || font.m_bStrikeout);
   EXPECT_EQ(font.m_dFontWidth, 1.0);
   EXPECT_TRUE(font.m_bTextCacheEnabled);
   EXPECT_EQ(font.character_set(), ::write_text::e_character_set_default);
}


TEST(WriteTextFont, CharacterSetIsTheOnlyMemberAndStaysCached)
{
   ::write_text::font font;
   font.m_echaracterseta.add(::write_text::e_character_set_greek);
   EXPECT_EQ(font.character_set(), 12);
   font.m_echaracterseta.add(::write_text::e_character_set_russian);
   EXPECT_EQ(font.character_set(), 12) << "cached";
   EXPECT_EQ(font.compute_character_set(), ::write_text::e_character_set_default);
   ::write_text::font fontTwo;
   fontTwo.m_echaracterseta.add(::write_text::e_character_set_greek);
   fontTwo.m_echaracterseta.add(::write_text::e_character_set_russian);
   EXPECT_EQ(fontTwo.character_set(), 2);
}


TEST(WriteTextFont, SizeInPixelsFollowsTheUnit)
{
   ::draw2d_test::text_recording_graphics graphics;
   ::write_text::font font;
   EXPECT_DOUBLE_EQ(font.size_in_pixels(&graphics), 16.0);
   font.set_size(20LL, ::write_text::e_unit_pixel);
   EXPECT_DOUBLE_EQ(font.size_in_pixels(&graphics), 20.0);
   font.set_size(9.5, ::write_text::e_unit_none);
   try
   {
      font.size_in_pixels(&graphics);
      FAIL() << "no throw";
   }
   catch (const ::bad_unit_exception < ::write_text::enum_unit > & exception)
   {
      EXPECT_EQ(exception.m_eunit, -1);
      EXPECT_TRUE(exception.m_strMessage.is_empty());
   }
}


TEST(WriteTextFont, BoldSetsBothWeightsAndEverySetterMeasuresAgain)
{
   ::draw2d_test::text_fixture fixture;
   auto & font = *fixture.m_pfont;
   font.set_bold(true);
   EXPECT_EQ(font.m_iFontWeight, 700);
   EXPECT_EQ(font.m_iFontWeight2, 700);
   font.set_bold(false);
   EXPECT_EQ(font.m_iFontWeight, 400);
   EXPECT_EQ(font.m_iFontWeight2, 400);
   EXPECT_EQ(font.height(fixture.m_ptext), 20.0);
   EXPECT_EQ(font.ascent(fixture.m_ptext), 15.0);
   EXPECT_EQ(font.leading(fixture.m_ptext), 0.0);
   EXPECT_EQ(fixture.m_ptext->m_iMetricsCount, 1) << "measured once";
   font.set_italic(true);
   EXPECT_EQ(font.descent(fixture.m_ptext), 5.0);
   EXPECT_EQ(fixture.m_ptext->m_iMetricsCount, 2) << "a setter measures again";
   auto pfamily = font.m_pfontfamily;
   const std::vector < std::function < void() > > settera =
   {
      [&] { font.set_family_name("Georgia"); },
      [&] { font.set_size(14.5, ::write_text::e_unit_point); },
      [&] { font.set_size(20LL, ::write_text::e_unit_pixel); },
      [&] { font.set_bold(true); },
      [&] { font.set_weight(600); },
      [&] { font.set_underline(true); },
      [&] { font.set_strikeout(true); },
      [&] { font.create_font(pfamily, 12.0, ::write_text::e_unit_point, 400, false, false, false); },
   };
   for (::size_t i = 0; i < settera.size(); i++)
   {
      const auto iCount = fixture.m_ptext->m_iMetricsCount;
      settera[i]();
      font.height(fixture.m_ptext);
      EXPECT_EQ(fixture.m_ptext->m_iMetricsCount, iCount + 1) << i;
   }
   EXPECT_THROW(font.compute_metrics(nullptr, font.m_daMetrics), ::exception);
}


TEST(WriteTextFont, AssignmentCopiesTheDescriptionNotTheCaches)
{
   ::write_text::font font;
   font.set_family_name("DejaVu Sans");
   font.set_size(18.5, ::write_text::e_unit_pixel);
   font.set_bold(true);
   font.m_dFontWidth = 0.5;
   font.m_strExtraText = "extra";
   font.m_maptext["a"].m_bMeasured = true;
   ::write_text::font fontCopy;
   fontCopy = font;
   EXPECT_STREQ(fontCopy.family_name().c_str(), "DejaVu Sans");
   EXPECT_NE(fontCopy.m_pfontfamily.get(), font.m_pfontfamily.get()) << "a clone of the family";
   EXPECT_EQ(fontCopy.size_number(), 18.5);
   EXPECT_EQ(fontCopy.m_iFontWeight2, 700);
   EXPECT_EQ(fontCopy.m_dFontWidth, 0.5);
   EXPECT_TRUE(fontCopy.extra_text().is_empty());
   EXPECT_EQ(fontCopy.m_maptext.get_count(), 0);
   EXPECT_TRUE(font.create_font(font.m_pfontfamily, 10.0, ::write_text::e_unit_point, 400, false, false, false));
   EXPECT_EQ(font.m_dFontWidth, 1.0) << "create_font resets the scale";
}


TEST(WriteTextFont, PrivateFontNeedsAFilePath)
{
   ::draw2d_test::text_recording_graphics graphics;
   ::write_text::font font;
   EXPECT_FALSE(font.load_private_font(&graphics));
   font.m_strFilePath = "no/such/font.ttf";
   EXPECT_TRUE(font.load_private_font(&graphics)) << "true also when no private font came back";
}


TEST(WriteTextFont, TheTextCacheStartsOverAtItsLimitAndKeepsATextAskedAgain)
{
   ::write_text::font font;
   for (::collection::count i = 0; i < ::write_text::font::s_iTextCacheLimit; i++)
   {
      font.cached_text(::string(std::to_string(i).c_str())).m_bMeasured = true;
   }
   EXPECT_EQ(font.m_maptext.get_count(), ::write_text::font::s_iTextCacheLimit);
   EXPECT_GE(font.m_maptext.bucket_count(), ::write_text::font::s_uTextCacheBucketCount) << "short chains";
   EXPECT_TRUE(font.cached_text("7").m_bMeasured) << "a kept text is found at the limit";
   EXPECT_EQ(font.m_maptext.get_count(), ::write_text::font::s_iTextCacheLimit);
   EXPECT_FALSE(font.cached_text("new").m_bMeasured);
   EXPECT_EQ(font.m_maptext.get_count(), 1) << "a new text past the limit starts over";
   EXPECT_FALSE(font.cached_text("7").m_bMeasured);
   font.clear_text_cache();
   EXPECT_EQ(font.m_maptext.get_count(), 0) << "the back-end empties the cache when it realises the font";
}
