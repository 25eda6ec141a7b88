#include "../gdiplus_test_support.h"
#include "draw2d_gdiplus/write_text/font.h"
#include "draw2d_gdiplus/write_text/internal_font.h"
#include "veru/exception/exception.h"
#include "veru/memory/memory.h"
#include "veru/write_text/bad_unit_exception.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>




namespace
{


   std::wstring family_name_of(GpFontFamily * pfamily)
   {
      WCHAR wsz[LF_FACESIZE] = {};
      GdipGetFamilyName(pfamily, wsz, 0);
      return wsz;
   }


   std::wstring native_family_name(::write_text::font * pfont)
   {
      GpFontFamily * pfamily = nullptr;
      GdipGetFamily((GpFont *) pfont->os_data(0), &pfamily);
      auto wstr = family_name_of(pfamily);
      GdipDeleteFontFamily(pfamily);
      return wstr;
   }


   // A TrueType file with one family, from Debian's fonts-dejavu-core.
   ::memory dejavu_sans_mono()
   {
      std::ifstream stream("Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSansMono.ttf", std::ios::binary);
      std::vector < char > bytes((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());
      return ::memory(bytes.data(), (memsize) bytes.size());
   }


} // namespace


TEST(Draw2dGdiplusFont, WeightsNormaliseToTheirSteps)
{
   const int cases[][2] = { { 0, 0 }, { 150, 100 }, { 151, 200 }, { 325, 300 }, { 326, 350 }, { 376, 400 },
      { 601, 600 }, { 651, 700 }, { 925, 900 }, { 926, 950 }, { -5, 0 } };
   for (const auto & c : cases)
   {
      EXPECT_EQ(::draw2d_gdiplus::normalize_font_weight(c[0]), c[1]) << c[0];
   }
   struct bold_t { int iWeight; int iWeight2; bool bBold; };
   const bold_t bolds[] = { { 600, 400, false }, { 601, 400, false }, { 651, 400, true }, { 0, 700, true }, { 0, 600, false }, { 0, 601, true } };
   for (const auto & b : bolds)
   {
      EXPECT_EQ(::draw2d_gdiplus::is_bold_weight(b.iWeight, b.iWeight2), b.bBold) << b.iWeight << " " << b.iWeight2;
   }
}


TEST(Draw2dGdiplusFont, SegoeUiTakesTheFaceOfItsWeight)
{
   struct case_t { const char * name; int iWeight; const char * expected; };
   const case_t cases[] =
   {
      { "segoe ui", 300, "segoe ui Semilight" }, { "segoe ui", 700, "segoe ui Black" }, { "segoe ui", 400, "segoe ui" },
      { "Segoe UI", 100, "Segoe UI Light" }, { "Segoe UI", 200, "Segoe UI Light" }, { "Segoe UI", 500, "Segoe UI Black" },
      { "Segoe UI Light", 300, "Segoe UI Light" }, { "", 300, "" },
   };
   for (const auto & c : cases)
   {
      EXPECT_STREQ(::draw2d_gdiplus::family_name_for_weight(c.name, c.iWeight).c_str(), c.expected) << c.name << " " << c.iWeight;
   }
}


TEST(Draw2dGdiplusFont, MissingFamilyFallsBackToGenericSansSerif)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pfont = fixture.make < ::write_text::font >();
   pfont->set_family_name("No Such Family Anywhere");
   pfont->defer_update(fixture.graphics(), 0);
   GpFontFamily * pfamilyGeneric = nullptr;
   if (GdipGetGenericFontFamilySansSerif(&pfamilyGeneric) != Ok)
   {
      // This Wine finds none of the generic family's faces: the font stays without a handle.
      EXPECT_EQ(pfont->os_data(0), nullptr);
      return;
   }
   ASSERT_NE(pfont->os_data(0), nullptr);
   EXPECT_EQ(native_family_name(pfont), family_name_of(pfamilyGeneric));
}


TEST(Draw2dGdiplusFont, StyleAndMetricsFollowEachRebuild)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pfont = fixture.make < ::write_text::font >();
   pfont->set_family_name("DejaVu Sans");
   pfont->set_italic(true);
   pfont->set_weight(700);
   pfont->defer_update(fixture.graphics(), 0);
   ASSERT_NE(pfont->os_data(0), nullptr);
   INT iStyle = 0;
   GdipGetFontStyle((GpFont *) pfont->os_data(0), &iStyle);
   EXPECT_EQ(iStyle, FontStyleBold | FontStyleItalic);
   EXPECT_GT(pfont->m_daMetrics[1], 0.0) << "ascent";
   EXPECT_GT(pfont->m_daMetrics[2], 0.0) << "descent";
   // The external leading is the line spacing less ascent and descent, all in the font's size.
   {
      auto pfamily = (GpFontFamily *) pfont->os_data(1);
      UINT16 uEm = 0, uLine = 0;
      GdipGetEmHeight(pfamily, FontStyleBold | FontStyleItalic, &uEm);
      GdipGetLineSpacing(pfamily, FontStyleBold | FontStyleItalic, &uLine);
      REAL fSize = 0.0f;
      GdipGetFontSize((GpFont *) pfont->os_data(0), &fSize);
      ASSERT_GT(uEm, 0);
      EXPECT_NEAR(pfont->m_daMetrics[4], uLine * fSize / (double) uEm - (pfont->m_daMetrics[1] + pfont->m_daMetrics[2]), 1e-6);
      EXPECT_EQ(pfont->m_daMetrics[3], 0.0) << "no internal leading";
   }
   EXPECT_NE(pfont->os_data(1), nullptr);
   EXPECT_TRUE(pfont->is_current(1)) << "the family is word 1";
   double dAscent = pfont->m_daMetrics[1];
   pfont->set_italic(false);
   pfont->set_size(24LL, ::write_text::e_unit_point);
   pfont->defer_update(fixture.graphics(), 0);
   GdipGetFontStyle((GpFont *) pfont->os_data(0), &iStyle);
   EXPECT_EQ(iStyle, FontStyleBold);
   EXPECT_NEAR(pfont->m_daMetrics[1], dAscent * 2.0, 0.01);
}


TEST(Draw2dGdiplusFont, AnUnknownUnitIsThrownAsItsValue)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pfont = fixture.make < ::write_text::font >();
   pfont->set_size(12LL, (::write_text::enum_unit) 3);
   try
   {
      pfont->defer_update(fixture.graphics(), 0);
      FAIL() << "no throw";
   }
   catch (const ::bad_unit_exception < ::write_text::enum_unit > & exception)
   {
      EXPECT_EQ(exception.m_eunit, 3);
   }
   EXPECT_EQ(pfont->os_data(0), nullptr);
}


TEST(Draw2dGdiplusPrivateFont, EmptyBlockThrowsAndSoDoesALaterBuild)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pinternalfont = fixture.make < ::write_text::internal_font >();
   auto pfont = fixture.make < ::write_text::font >();
   EXPECT_THROW(pinternalfont->load_from_memory(::memory()), ::exception);
   EXPECT_THROW(pinternalfont->create_font(fixture.graphics(), pfont), ::exception);
}


TEST(Draw2dGdiplusPrivateFont, FamilyMatchesByWholeNameInAnyCase)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pinternalfont = fixture.make < ::write_text::internal_font >();
   auto memory = dejavu_sans_mono();
   ASSERT_GT(memory.size(), 1000) << "fonts-dejavu-core is installed";
   pinternalfont->load_from_memory(memory);
   auto pgdiplus = dynamic_cast < ::draw2d_gdiplus::internal_font * >(pinternalfont.get());
   ASSERT_NE(pgdiplus, nullptr);
   EXPECT_EQ(pgdiplus->m_iFamilyCount, 1);
   EXPECT_NE(pgdiplus->matching_family("DEJAVU SANS MONO"), nullptr);
   EXPECT_EQ(pgdiplus->matching_family("DejaVu Sans"), nullptr) << "a prefix names another family";
   struct case_t { const char * name; long long iSize; ::write_text::enum_unit eunit; Unit unitExpected; };
   const case_t cases[] =
   {
      { "DEJAVU SANS MONO", 12, ::write_text::e_unit_point, UnitPoint },
      { "DejaVu Sans", 16, ::write_text::e_unit_pixel, UnitPixel },
      { "", 16, ::write_text::e_unit_pixel, UnitPixel },
   };
   for (const auto & c : cases)
   {
      auto pfont = fixture.make < ::write_text::font >();
      if (*c.name)
      {
         pfont->set_family_name(c.name);
      }
      pfont->set_size(c.iSize, c.eunit);
      pfont->m_pinternalfont = pinternalfont;
      pfont->defer_update(fixture.graphics(), 0);
      ASSERT_NE(pfont->os_data(0), nullptr) << c.name;
      EXPECT_EQ(native_family_name(pfont), L"DejaVu Sans Mono") << c.name << ": a prefix is not the family, the first one is used";
      REAL fSize = 0.0f;
      GdipGetFontSize((GpFont *) pfont->os_data(0), &fSize);
      EXPECT_EQ(fSize, (REAL) c.iSize);
      Unit unit = UnitWorld;
      GdipGetFontUnit((GpFont *) pfont->os_data(0), &unit);
      EXPECT_EQ(unit, c.unitExpected) << c.name;
   }
}


TEST(Draw2dGdiplusPrivateFont, ANameMatchReplacesAnEarlierFamilyAndNoMatchKeepsIt)
{
   // Built first from the installed "DejaVu Sans", the font already has a family: only a
   // name match may give it the private one, the fallback keeps what it has.
   ::draw2d_gdiplus_test::fixture fixture;
   auto pinternalfont = fixture.make < ::write_text::internal_font >();
   pinternalfont->load_from_memory(dejavu_sans_mono());
   struct case_t { const char * pszName; const wchar_t * pwszFamily; };
   const case_t cases[] =
   {
      { "dejavu sans MONO", L"DejaVu Sans Mono" },
      { "Robo", L"DejaVu Sans" },
      { "DejaVu Sans Mon", L"DejaVu Sans" },
   };
   for (const auto & c : cases)
   {
      auto pfont = fixture.make < ::write_text::font >();
      pfont->set_family_name("DejaVu Sans");
      pfont->set_size(16ll, ::write_text::e_unit_pixel);
      pfont->defer_update(fixture.graphics(), 0);
      ASSERT_EQ(native_family_name(pfont), L"DejaVu Sans") << "the installed family first";
      pfont->set_family_name(c.pszName);
      pfont->m_pinternalfont = pinternalfont;
      pfont->defer_update(fixture.graphics(), 0);
      ASSERT_NE(pfont->os_data(0), nullptr) << c.pszName;
      EXPECT_EQ(native_family_name(pfont), c.pwszFamily) << c.pszName;
   }
}


TEST(Draw2dGdiplusPrivateFont, RejectedBytesLeaveNoFamilyAndASecondLoadReplacesTheFirst)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pinternalfont = fixture.make < ::write_text::internal_font >();
   auto pgdiplus = dynamic_cast < ::draw2d_gdiplus::internal_font * >(pinternalfont.get());
   ASSERT_NE(pgdiplus, nullptr);
   std::vector < char > garbage(4096, 'x');
   pinternalfont->load_from_memory(::memory(garbage.data(), (memsize) garbage.size()));
   EXPECT_EQ(pgdiplus->m_iFamilyCount, 0) << "not a font file";
   auto pfontRejected = fixture.make < ::write_text::font >();
   pfontRejected->set_family_name("DejaVu Sans Mono");
   EXPECT_THROW(pinternalfont->create_font(fixture.graphics(), pfontRejected), ::exception);
   auto memory = dejavu_sans_mono();
   pinternalfont->load_from_memory(memory);
   pinternalfont->load_from_memory(memory);
   EXPECT_EQ(pgdiplus->m_iFamilyCount, 1) << "the second load of the same bytes replaces the first";
   EXPECT_EQ(pgdiplus->m_familya.size(), 1u);
   // Rejected bytes after good ones let the earlier families go: nothing deleted stays listed.
   pinternalfont->load_from_memory(::memory(garbage.data(), (memsize) garbage.size()));
   EXPECT_EQ(pgdiplus->m_iFamilyCount, 0);
   EXPECT_TRUE(pgdiplus->m_familya.empty());
   pinternalfont->load_from_memory(memory);
   EXPECT_EQ(pgdiplus->m_iFamilyCount, 1) << "and a later good load works again";
   EXPECT_EQ(pgdiplus->m_familya.size(), 1u);
   auto pfont = fixture.make < ::write_text::font >();
   pfont->set_family_name("DejaVu Sans Mono");
   pfont->set_size(12ll, ::write_text::e_unit_point);
   pfont->m_pinternalfont = pinternalfont;
   pfont->defer_update(fixture.graphics(), 0);
   ASSERT_NE(pfont->os_data(0), nullptr);
   EXPECT_EQ(native_family_name(pfont), L"DejaVu Sans Mono");
}


TEST(Draw2dGdiplusPrivateFont, TextServiceLoadsAFontFileOnceByItsPath)
{
   ::draw2d_gdiplus_test::fixture fixture;
   fixture.m_psystem->create_file_services();
   fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::write_text, ::write_text::write_text >();
   const char * pszPath = "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSansMono.ttf";
   auto pwritetext = fixture.m_pdraw2d->get_write_text();
   ASSERT_NE(pwritetext, nullptr);
   auto pinternalfont = pwritetext->get_internal_font(pszPath);
   auto pgdiplus = dynamic_cast < ::draw2d_gdiplus::internal_font * >(pinternalfont);
   ASSERT_NE(pgdiplus, nullptr);
   EXPECT_EQ(pgdiplus->m_iFamilyCount, 1) << "loaded from the file's bytes";
   EXPECT_EQ(pwritetext->get_internal_font(pszPath), pinternalfont) << "once per path";
   auto pfont = fixture.make < ::write_text::font >();
   pfont->set_family_name("DejaVu Sans Mono");
   pfont->m_strFilePath = pszPath;
   pfont->defer_update(fixture.graphics(), 0);
   EXPECT_EQ(pfont->m_pinternalfont.get(), pinternalfont);
   ASSERT_NE(pfont->os_data(0), nullptr);
   EXPECT_EQ(native_family_name(pfont), L"DejaVu Sans Mono");
}
