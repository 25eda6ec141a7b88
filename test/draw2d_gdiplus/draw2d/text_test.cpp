#include "../gdiplus_test_support.h"
#include "../../veru/exception/thrown_test_support.h"
#include "draw2d_gdiplus/draw2d/draw_text_gdiplus.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/draw2d/path.h"
#include "draw2d_gdiplus/gdiplus/drawing_lock.h"
#include "veru/collection/numeric_array.h"
#include "veru/collection/pointer_array.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/path.h"
#include "veru/exception/exception.h"
#include "veru/geometry/poly_polygon_item.h"
#include "veru/write_text/font.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <string>
#include <thread>


namespace
{


   // DejaVu Sans at the size, selected with a black brush into a context without anti-aliasing.
   class text_fixture :
      public ::draw2d_gdiplus_test::fixture
   {
   public:


      ::pointer < ::write_text::font > m_pfont = make < ::write_text::font >();
      ::draw2d_gdiplus::graphics * m_pgraphics = dynamic_cast < ::draw2d_gdiplus::graphics * >(graphics());


      explicit text_fixture(double dPixels = 20.0, int cx = 200, int cy = 60) :
         ::draw2d_gdiplus_test::fixture(cx, cy)
      {
         m_pfont->set_family_name("DejaVu Sans");
         m_pfont->set_size(dPixels, ::write_text::e_unit_pixel);
         m_pgraphics->set_font(m_pfont);
         auto pbrush = make < ::draw2d::brush >();
         pbrush->create_solid(::color::color(0, 0, 0));
         m_pgraphics->set(pbrush.get());
      }


   };


   struct format_state
   {
      INT iFlags = 0;
      StringAlignment align = StringAlignmentNear;
      StringAlignment alignLine = StringAlignmentNear;
      StringTrimming trimming = StringTrimmingNone;
   };


   format_state layout_format_state(int iAlign, int iFormat)
   {
      format_state state;
      auto pformat = ::draw2d_gdiplus::new_layout_format(iAlign, iFormat);
      GdipGetStringFormatFlags(pformat, &state.iFlags);
      GdipGetStringFormatAlign(pformat, &state.align);
      GdipGetStringFormatLineAlign(pformat, &state.alignLine);
      GdipGetStringFormatTrimming(pformat, &state.trimming);
      GdipDeleteStringFormat(pformat);
      return state;
   }


   StringTrimming generic_trimming()
   {
      GpStringFormat * pformat = nullptr;
      GdipStringFormatGetGenericTypographic(&pformat);
      StringTrimming trimming = StringTrimmingNone;
      GdipGetStringFormatTrimming(pformat, &trimming);
      return trimming;
   }


} // namespace


TEST(Draw2dGdiplusText, LayoutFormatFollowsAlignmentAndFormatBits)
{
   ::draw2d_gdiplus_test::fixture fixture;
   struct case_t { int iAlign; int iFormat; StringAlignment align; StringAlignment alignLine; int iTrimming; bool bNoWrap; };
   const case_t cases[] =
   {
      { 1 | 8, 0, StringAlignmentNear, StringAlignmentNear, -1, false },
      { 0x20 | 0x10, 0, StringAlignmentCenter, StringAlignmentCenter, -1, false },
      { 4 | 2, 0, StringAlignmentNear, StringAlignmentFar, -1, false },
      { 8, 4 | 8, StringAlignmentFar, StringAlignmentNear, StringTrimmingEllipsisPath, false },
      { 0, 8, StringAlignmentNear, StringAlignmentNear, StringTrimmingEllipsisCharacter, false },
      { 0, 0x20, StringAlignmentNear, StringAlignmentNear, -1, true },
      { 0, 1, StringAlignmentNear, StringAlignmentNear, -1, false },
   };
   for (const auto & c : cases)
   {
      auto state = layout_format_state(c.iAlign, c.iFormat);
      EXPECT_EQ(state.align, c.align) << c.iAlign;
      EXPECT_EQ(state.alignLine, c.alignLine) << c.iAlign;
      EXPECT_EQ(state.trimming, c.iTrimming < 0 ? generic_trimming() : (StringTrimming) c.iTrimming) << c.iFormat;
      EXPECT_EQ((state.iFlags & StringFormatFlagsNoWrap) != 0, c.bNoWrap) << c.iFormat;
      EXPECT_NE(state.iFlags & StringFormatFlagsMeasureTrailingSpaces, 0);
      EXPECT_EQ(state.iFlags & StringFormatFlagsLineLimit, 0);
   }
}


TEST(Draw2dGdiplusText, DrawTextConvertsOnceThroughTheFontsCache)
{
   text_fixture fixture;
   ::rectangle_type < double > rectangleTop{ 0, 0, 200, 30 };
   fixture.m_pgraphics->draw_text("WWWW", rectangleTop, ::e_align_none, ::e_draw_text_none);
   int iLitWide = fixture.lit_pixels(0, 0, 200, 30);
   EXPECT_GT(iLitWide, 100);
   ASSERT_EQ(fixture.m_pfont->m_maptext.get_count(), 1);
   // A cached form is used as it stands: a dot instead of the W's shows it was not converted again.
   fixture.m_pfont->m_maptext["WWWW"].m_wstr = ::wstring(".");
   ::rectangle_type < double > rectangleBottom{ 0, 30, 200, 60 };
   fixture.m_pgraphics->draw_text("WWWW", rectangleBottom, ::e_align_none, ::e_draw_text_none);
   int iLitDot = fixture.lit_pixels(0, 30, 200, 60);
   EXPECT_GT(iLitDot, 0);
   EXPECT_LT(iLitDot, iLitWide / 4);
   fixture.m_pfont->set_size(24.0, ::write_text::e_unit_pixel);
   fixture.m_pgraphics->draw_text("WWWW", rectangleBottom, ::e_align_none, ::e_draw_text_none);
   EXPECT_TRUE(fixture.m_pfont->m_maptext["WWWW"].m_wstr == ::wstring("WWWW")) << "a rebuilt font converts again";
}


TEST(Draw2dGdiplusText, DrawingANewTextWithAFullCacheStartsItOverAndDrawsTheText)
{
   text_fixture fixture;
   for (::collection::count i = 0; i < ::write_text::font::s_iTextCacheLimit; i++)
   {
      fixture.m_pfont->cached_text(::string(std::to_string(i).c_str())).m_wstr = ::wstring(".");
   }
   ::rectangle_type < double > rectangle{ 0, 0, 200, 30 };
   fixture.m_pgraphics->draw_text("WWWW", rectangle, ::e_align_none, ::e_draw_text_none);
   EXPECT_EQ(fixture.m_pfont->m_maptext.get_count(), 1);
   EXPECT_GT(fixture.lit_pixels(0, 0, 200, 30), 100);
}


TEST(Draw2dGdiplusText, RightAlignedTextLiesInTheRightPart)
{
   text_fixture fixture;
   ::rectangle_type < double > rectangle{ 0, 0, 200, 60 };
   fixture.m_pgraphics->draw_text("ab", rectangle, ::e_align_right, ::e_draw_text_none, true);
   EXPECT_EQ(fixture.lit_pixels(0, 0, 150, 60), 0);
   EXPECT_GT(fixture.lit_pixels(150, 0, 200, 60), 20);
   EXPECT_GT(rectangle.width(), 10.0) << "the measured bounds come back";
   EXPECT_LT(rectangle.width(), 60.0);
}


TEST(Draw2dGdiplusText, PathTextEmSizeDividesPointsBy73)
{
   text_fixture fixture;
   auto pfont = fixture.make < ::write_text::font >();
   pfont->set_family_name("DejaVu Sans");
   pfont->defer_update(fixture.m_pgraphics, 0);
   ASSERT_NE(pfont->os_data(0), nullptr);
   REAL fDpiY = 0.0f;
   GdipGetDpiY(fixture.native_graphics(), &fDpiY);
   EXPECT_NEAR(::draw2d_gdiplus::path_text_em_size(fixture.native_graphics(), (GpFont *) pfont->os_data(0)), fDpiY * 12.0 / 73.0, 0.001);
   if (fDpiY == 96.0f)
   {
      EXPECT_NEAR(::draw2d_gdiplus::path_text_em_size(fixture.native_graphics(), (GpFont *) pfont->os_data(0)), 15.78, 0.01);
   }
   // A font sized in pixels keeps its size.
   fixture.m_pfont->defer_update(fixture.m_pgraphics, 0);
   EXPECT_NEAR(::draw2d_gdiplus::path_text_em_size(fixture.native_graphics(), (GpFont *) fixture.m_pfont->os_data(0)), 20.0, 0.001);
}


TEST(Draw2dGdiplusText, TextSizeIsMeasuredOncePerFont)
{
   text_fixture fixture;
   EXPECT_EQ(fixture.m_pgraphics->get_text_extent(::string()), (::size_type < double >{ 0, 0 }));
   EXPECT_EQ(fixture.m_pfont->m_maptext.get_count(), 0) << "no measuring for an empty text";
   auto size = fixture.m_pgraphics->get_text_extent(::string("Hello"));
   EXPECT_GT(size.cx, 20.0);
   EXPECT_GT(size.cy, 15.0);
   EXPECT_GT(fixture.m_pgraphics->get_text_extent(::string("H")).cx, 5.0) << "one character";
   fixture.m_pfont->m_maptext["Hello"].m_size = { 1.0, 2.0 };
   EXPECT_EQ(fixture.m_pgraphics->get_text_extent(::string("Hello")), (::size_type < double >{ 1.0, 2.0 })) << "the stored size";
}


TEST(Draw2dGdiplusText, HorizontalScaleHalvesWidthsButNotCharacterExtents)
{
   text_fixture fixture;
   ::string str("Hello");
   auto size = fixture.m_pgraphics->get_text_extent(str);
   auto sizeFirst = fixture.m_pgraphics->get_text_extent(str, 3);
   auto sizeFrom = fixture.m_pgraphics->get_text_extent_from(str, 2);
   ::numeric_array < double > daStart, daEnd;
   fixture.m_pgraphics->get_character_extents(daStart, daEnd, str);
   ASSERT_EQ(daEnd.get_count(), 5);
   double dEnd = daEnd[4];
   fixture.m_pfont->m_dFontWidth = 0.5;
   fixture.m_pfont->set_modified();
   EXPECT_NEAR(fixture.m_pgraphics->get_text_extent(str).cx, size.cx * 0.5, 0.01);
   EXPECT_NEAR(fixture.m_pgraphics->get_text_extent(str, 3).cx, sizeFirst.cx * 0.5, 0.01);
   EXPECT_NEAR(fixture.m_pgraphics->get_text_extent_from(str, 2).cx, sizeFrom.cx * 0.5, 0.01);
   fixture.m_pgraphics->get_character_extents(daStart, daEnd, str);
   EXPECT_NEAR(daEnd[4], dEnd, 0.01);
   EXPECT_LT(sizeFirst.cx, size.cx);
   EXPECT_LT(sizeFrom.cx, size.cx);
   // Drawn at x 100 under the scale, the text begins at 100 and is half as wide: its left
   // bearing is halved too, so it lies no more than a few pixels right of 100.
   auto leftmost_lit_column = [&fixture]()
   {
      for (int x = 0; x < 200; x++)
      {
         if (fixture.lit_pixels(x, 0, x + 1, 60) > 0)
         {
            return x;
         }
      }
      return -1;
   };
   fixture.m_pgraphics->text_out(100, 10, "H");
   const int xLeft = leftmost_lit_column();
   EXPECT_GE(xLeft, 100) << "the text's place is not scaled";
   EXPECT_LE(xLeft, 104) << "the text's place is not scaled";
   // The context's own transform still applies, and the scale is applied after it: its
   // shift of 40 is halved with the text.
   ::geometry2d::matrix matrixShift;
   matrixShift.m31 = 40;
   fixture.m_pgraphics->set_os_matrix(matrixShift);
   fixture.m_pgraphics->text_out(100, 10, "H");
   ::geometry2d::matrix matrixIdentity;
   fixture.m_pgraphics->set_os_matrix(matrixIdentity);
   EXPECT_GT(fixture.lit_pixels(120, 0, 126, 60), 0) << "drawn at 120 as well";
   EXPECT_EQ(fixture.lit_pixels(112, 0, 119, 60), 0);
   // Into a path the outline takes the same place and the same half width.
   auto outline_bounds = [&fixture](double dScale)
   {
      fixture.m_pfont->m_dFontWidth = dScale;
      fixture.m_pfont->set_modified();
      fixture.m_pgraphics->begin_path();
      fixture.m_pgraphics->text_out(100, 10, "H");
      auto ppathNative = (GpPath *) fixture.m_pgraphics->end_path();
      GpRectF rectf{};
      GdipGetPathWorldBounds(ppathNative, &rectf, nullptr, nullptr);
      return rectf;
   };
   auto rectfWhole = outline_bounds(1.0);
   auto rectfHalf = outline_bounds(0.5);
   EXPECT_NEAR(rectfHalf.Width, rectfWhole.Width * 0.5, 0.5);
   EXPECT_GE(rectfHalf.X, 100.f);
   EXPECT_LE(rectfHalf.X, 104.f);
}


TEST(Draw2dGdiplusText, CharacterExtentsHaveOneEntryPerByte)
{
   text_fixture fixture;
   ::numeric_array < double > daStart, daEnd;
   EXPECT_EQ(fixture.m_pgraphics->get_character_extents(daStart, daEnd, "a\xC3\xA9"), 3);
   EXPECT_EQ(daStart[1], daStart[2]);
   EXPECT_EQ(daEnd[1], daEnd[2]);
   EXPECT_GT(daEnd[0], daStart[0]);
   EXPECT_EQ(fixture.m_pgraphics->get_character_extents(daStart, daEnd, "\xF0\x9F\x98\x80"), 4) << "two per surrogate unit";
   EXPECT_EQ(fixture.m_pgraphics->get_character_extents(daStart, daEnd, "a\x7F"), 2) << "the last one-byte character";
   EXPECT_EQ(fixture.m_pgraphics->get_character_extents(daStart, daEnd, "\xF0\x90\x80\x80"), 4) << "the first pair of surrogates";
   ::string str40("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN");
   ASSERT_EQ(str40.length(), 40);
   EXPECT_EQ(fixture.m_pgraphics->get_character_extents(daStart, daEnd, str40), 40) << "batches of 32 and 8";
   for (int i = 1; i < 40; i++)
   {
      EXPECT_GE(daStart[i], daStart[i - 1]) << i;
   }
   EXPECT_GT(daStart[39], daStart[31]) << "the second batch is measured too";
   EXPECT_EQ(fixture.m_pgraphics->get_character_extents(daStart, daEnd, ""), 0);
   // Part of a text: its own bytes' extents, measured in the whole text; a count up to the
   // 64-bit limit is the rest of the text.
   ::string strHello("Hello");
   ::numeric_array < double > daStartWhole, daEndWhole;
   ASSERT_EQ(fixture.m_pgraphics->get_character_extents(daStartWhole, daEndWhole, strHello), 5);
   struct case_t { long long m_iFirst; long long m_iCount; long long m_iEntries; };
   const case_t casea[] = { { 1, 2, 2 }, { 1, LLONG_MAX, 4 }, { 3, LLONG_MAX - 2, 2 }, { 0, 5, 5 } };
   for (auto & c : casea)
   {
      ASSERT_EQ(fixture.m_pgraphics->get_character_extents(daStart, daEnd, strHello, c.m_iFirst, c.m_iCount), c.m_iEntries) << c.m_iFirst << " count " << c.m_iCount;
      for (long long i = 0; i < c.m_iEntries; i++)
      {
         EXPECT_EQ(daStart[i], daStartWhole[c.m_iFirst + i]) << c.m_iFirst << " count " << c.m_iCount << " entry " << i;
         EXPECT_EQ(daEnd[i], daEndWhole[c.m_iFirst + i]) << c.m_iFirst << " count " << c.m_iCount << " entry " << i;
      }
   }
   // A start before the text, up to the 64-bit end, counts from the text's start.
   for (long long iFirst : { -3LL, LLONG_MIN })
   {
      EXPECT_EQ(fixture.m_pgraphics->get_character_extents(daStart, daEnd, strHello, iFirst, -1), 5) << iFirst;
      EXPECT_EQ(fixture.m_pgraphics->get_character_extents(daStart, daEnd, strHello, iFirst, -3), 3) << iFirst;
   }
   EXPECT_EQ(fixture.m_pgraphics->get_character_extents(daStart, daEnd, strHello, 2, LLONG_MIN), 0);
}


TEST(Draw2dGdiplusText, TextExtentOfAPrefixAndItsLimits)
{
   text_fixture fixture;
   ::string str("Hello");
   auto sizeWhole = fixture.m_pgraphics->get_text_extent(str, 5);
   EXPECT_NEAR(sizeWhole.cx, fixture.m_pgraphics->get_text_extent(str).cx, 1.0);
   EXPECT_EQ(fixture.m_pgraphics->get_text_extent(str, 6), (::size_type < double >{ 0, 0 }));
   EXPECT_EQ(fixture.m_pgraphics->get_text_extent(str, 0).cx, 0.0) << "no bytes, no width";
   ::draw2d_gdiplus::graphics graphicsDetached;
   EXPECT_EQ(::thrown_test::thrown_message([&] { graphicsDetached.get_text_extent(str, 2); }), "invalid state");
}


TEST(Draw2dGdiplusText, TextOutOfNothingNeedsNoFont)
{
   ::draw2d_gdiplus_test::fixture fixture;
   EXPECT_NO_THROW(fixture.graphics()->text_out(0, 0, ""));
   EXPECT_THROW(fixture.graphics()->text_out(0, 0, "a"), ::exception);
   ::rectangle_type < double > rectangle{ 0, 0, 50, 20 };
   EXPECT_THROW(fixture.graphics()->draw_text("a", rectangle, ::e_align_none, ::e_draw_text_none, false), ::exception) << "no font";
}


TEST(Draw2dGdiplusText, SourceCopyDrawsAntiAliasedAndKeepsTheHint)
{
   text_fixture fixture;
   GdipSetCompositingMode(fixture.native_graphics(), CompositingModeSourceCopy);
   GdipSetTextRenderingHint(fixture.native_graphics(), TextRenderingHintClearTypeGridFit);
   fixture.m_pgraphics->text_out(4, 4, "Hi");
   TextRenderingHint hint = TextRenderingHintSystemDefault;
   GdipGetTextRenderingHint(fixture.native_graphics(), &hint);
   EXPECT_EQ(hint, TextRenderingHintClearTypeGridFit);
   EXPECT_GT(fixture.lit_pixels(0, 0, 60, 40), 20);
   EXPECT_EQ(fixture.lit_pixels(60, 0, 200, 60), 0) << "no cell box is copied";
}


TEST(Draw2dGdiplusText, TextInAPathBracketNeedsNoBrush)
{
   text_fixture fixture;
   fixture.m_pgraphics->m_pbrush.release();
   fixture.m_pgraphics->begin_path();
   EXPECT_NO_THROW(fixture.m_pgraphics->text_out(2, 2, "H"));
   auto ppathNative = (GpPath *) fixture.m_pgraphics->end_path();
   ASSERT_NE(ppathNative, nullptr);
   INT iPoints = 0;
   GdipGetPointCount(ppathNative, &iPoints);
   EXPECT_GT(iPoints, 4);
   EXPECT_EQ(fixture.lit_pixels(0, 0, 200, 60), 0) << "nothing drawn";
   EXPECT_THROW(fixture.m_pgraphics->text_out(2, 2, "H"), ::exception) << "outside the bracket the brush is needed";
}


TEST(Draw2dGdiplusText, MetricsComeFromTheFamilysDesignUnits)
{
   text_fixture fixture;
   ::write_text::text_metric textmetric;
   textmetric.m_dInternalLeading = 7.0;
   fixture.m_pgraphics->get_text_metrics(textmetric);
   EXPECT_GT(textmetric.m_dAscent, 10.0);
   EXPECT_GT(textmetric.m_dDescent, 2.0);
   EXPECT_LT(textmetric.m_dAscent + textmetric.m_dDescent, 40.0);
   EXPECT_EQ(textmetric.m_dInternalLeading, 0.0);
   EXPECT_GT(textmetric.m_dHeight, 0.0);
   EXPECT_GE(textmetric.m_dExternalLeading, textmetric.m_dHeight - (textmetric.m_dAscent + textmetric.m_dDescent) - 0.001);
   EXPECT_NEAR(fixture.m_pfont->height(fixture.m_pgraphics), textmetric.m_dHeight, 0.001) << "the font measures through the context";
   ::draw2d_gdiplus::graphics graphicsDetached;
   graphicsDetached.set_font(fixture.m_pfont);
   EXPECT_THROW(graphicsDetached.get_text_metrics(textmetric), ::exception);
   ::draw2d_gdiplus_test::fixture fixtureWithoutFont;
   EXPECT_THROW(fixtureWithoutFont.graphics()->get_text_metrics(textmetric), ::exception);
}


TEST(Draw2dGdiplusText, PathItemsLayTextOutAndAddEveryRing)
{
   text_fixture fixture;
   fixture.m_pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_none);
   auto ppath = fixture.make < ::draw2d::path >();
   ppath->add_draw_text("H", { 100, 0, 200, 60 }, (::enum_align) (::e_align_horizontal_center | ::e_align_vertical_center), ::e_draw_text_none, fixture.m_pfont);
   auto pitem = ::pointer < ::geometry2d::poly_polygon_item >::adopt(new ::geometry2d::poly_polygon_item());
   for (double x : { 0.0, 20.0 })
   {
      auto ppolygon = ::pointer < ::polygon_type < double > >::adopt(new ::polygon_type < double >());
      ppolygon->add({ x, 0.0 });
      ppolygon->add({ x + 10.0, 0.0 });
      ppolygon->add({ x + 10.0, 10.0 });
      ppolygon->add({ x, 10.0 });
      pitem->m_polypolygon.add(ppolygon.get());
   }
   ppath->m_itema.add(pitem.get());
   ppath->add_rectangle({ 0, 40, 10, 50 });
   ppath->set_modified();
   try
   {
      fixture.m_pgraphics->fill_path(ppath.get());
   }
   catch (const ::exception & exception)
   {
      FAIL() << ::thrown_test::text_of(exception.m_strMessage) << " " << exception.m_estatus.as_i64();
   }
   EXPECT_EQ(fixture.lit_pixels(0, 0, 10, 10), 100);
   EXPECT_EQ(fixture.lit_pixels(20, 0, 30, 10), 100);
   EXPECT_EQ(fixture.lit_pixels(10, 0, 20, 10), 0) << "two closed figures, not one";
   EXPECT_EQ(fixture.lit_pixels(0, 40, 10, 50), 100) << "the replay goes on after the rings";
   EXPECT_GT(fixture.lit_pixels(140, 10, 160, 50), 20) << "the text is centred in its box";
   EXPECT_EQ(fixture.lit_pixels(100, 0, 130, 60), 0);
}


TEST(Draw2dGdiplusText, DrawTextAtAHorizontalScaleDrawsAndMeasuresInItsBox)
{
   text_fixture fixture;
   ::rectangle_type < double > rectangleWhole{ 10, 0, 200, 30 };
   fixture.m_pgraphics->draw_text("WWWW", rectangleWhole, ::e_align_none, ::e_draw_text_none, true);
   const double dWidthWhole = rectangleWhole.width();
   ASSERT_GT(dWidthWhole, 20.0);
   fixture.m_pfont->m_dFontWidth = 0.5;
   fixture.m_pfont->set_modified();
   ::rectangle_type < double > rectangleHalf{ 10, 30, 200, 60 };
   fixture.m_pgraphics->draw_text("WWWW", rectangleHalf, ::e_align_none, ::e_draw_text_none, true);
   // The box's place is scaled with the drawing (translated, then scaled): the text begins at
   // 10 × 0.5 and is half as wide; the measured bounds are in the box's own coordinates.
   EXPECT_GT(fixture.lit_pixels(0, 30, 200, 60), 30) << "the scaled text is drawn";
   EXPECT_EQ(fixture.lit_pixels(0, 30, 4, 60), 0);
   EXPECT_GT(fixture.lit_pixels(5, 30, 8, 60), 0);
   EXPECT_EQ(fixture.lit_pixels(5 + (int) (dWidthWhole * 0.5) + 2, 30, 200, 60), 0) << "half as wide";
   EXPECT_EQ(rectangleHalf.left, 0.0);
   EXPECT_GT(rectangleHalf.width(), 0.0) << "measured";
}


TEST(Draw2dGdiplusText, DrawTextUnderSourceCopyPutsTheHintBack)
{
   for (auto hint : { TextRenderingHintClearTypeGridFit, TextRenderingHintAntiAlias })
   {
      text_fixture fixture;
      GdipSetCompositingMode(fixture.native_graphics(), CompositingModeSourceCopy);
      GdipSetTextRenderingHint(fixture.native_graphics(), hint);
      ::rectangle_type < double > rectangle{ 0, 0, 200, 30 };
      fixture.m_pgraphics->draw_text("Hi", rectangle, ::e_align_none, ::e_draw_text_none);
      TextRenderingHint hintAfter = TextRenderingHintSystemDefault;
      GdipGetTextRenderingHint(fixture.native_graphics(), &hintAfter);
      EXPECT_EQ(hintAfter, hint);
      EXPECT_GT(fixture.lit_pixels(0, 0, 60, 30), 10);
   }
}


// Every context that draws with a font shares its text cache: drawing a text in a box reads
// the cache under the drawing mutex as measuring and drawing at a point do.
TEST(Draw2dGdiplusText, DrawTextReadsTheSharedCacheUnderTheDrawingMutex)
{
   text_fixture fixture;
   ::draw2d_gdiplus_test::fixture fixtureOther(200, 60);
   auto pgraphicsOther = fixtureOther.graphics();
   pgraphicsOther->set_font(fixture.m_pfont);
   auto pbrush = fixtureOther.make < ::draw2d::brush >();
   pbrush->create_solid(::color::color(0, 0, 0));
   pgraphicsOther->set(pbrush.get());
   ::rectangle_type < double > rectangle{ 0, 0, 200, 30 };
   pgraphicsOther->draw_text("warm", rectangle, ::e_align_none, ::e_draw_text_none);
   auto iCount = fixture.m_pfont->m_maptext.get_count();
   std::atomic < bool > bDrawn = false;
   std::thread thread;
   {
      ::draw2d_gdiplus::drawing_lock lock;
      thread = std::thread([&]()
      {
         ::rectangle_type < double > rectangleThread{ 0, 0, 200, 30 };
         pgraphicsOther->draw_text("other thread", rectangleThread, ::e_align_none, ::e_draw_text_none);
         bDrawn = true;
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_EQ(fixture.m_pfont->m_maptext.get_count(), iCount) << "the cache is not touched while another holds the mutex";
      EXPECT_FALSE(bDrawn);
   }
   thread.join();
   EXPECT_TRUE(bDrawn);
   EXPECT_EQ(fixture.m_pfont->m_maptext.get_count(), iCount + 1);
}
