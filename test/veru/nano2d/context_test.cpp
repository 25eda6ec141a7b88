#include "nano2d_test_support.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/pen.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>


TEST(Nano2dContext, ResetGivesTheStartingState)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   pcontext->reset();
   auto pstate = pcontext->current_state();
   EXPECT_EQ(::nano2d::argb_of(pstate->fill.inner_color), 0xFFFFFFFFu);
   EXPECT_EQ(::nano2d::argb_of(pstate->fill.outer_color), 0xFFFFFFFFu);
   EXPECT_EQ(::nano2d::argb_of(pstate->stroke.inner_color), 0xFF000000u);
   EXPECT_EQ(pstate->stroke_width, 1.f);
   EXPECT_EQ(pstate->miter_limit, 10.f);
   EXPECT_EQ(pstate->font_size, 16.f);
   EXPECT_EQ(pstate->text_align, 0x41);
   EXPECT_EQ(pstate->line_height, 1.f);
   EXPECT_EQ(pstate->scissor_extent[0], -1.f);
   EXPECT_EQ(pstate->scissor_extent[1], -1.f);
   EXPECT_EQ(pstate->source_rgb_factor, 1);
   EXPECT_EQ(pstate->destination_rgb_factor, 128);
   float fa[6] = {};
   pcontext->current_transform(fa);
   const float faIdentity[6] = { 1, 0, 0, 1, 0, 0 };
   for (int i = 0; i < 6; i++) EXPECT_EQ(fa[i], faIdentity[i]) << i;
}


TEST(Nano2dContext, CompositeOperationsGiveTheirFactors)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   struct case_t { int op; int source; int destination; };
   const case_t cases[] = { { 9, 2, 1 }, { 42, 2, 1 }, { -1, 2, 1 }, { 8, 2, 2 }, { 0, 1, 128 }, { 7, 512, 64 }, { 10, 512, 128 } };
   for (auto & c : cases)
   {
      pcontext->composite_operation(c.op);
      auto pstate = pcontext->current_state();
      EXPECT_EQ(pstate->source_rgb_factor, c.source) << c.op;
      EXPECT_EQ(pstate->source_alpha_factor, c.source) << c.op;
      EXPECT_EQ(pstate->destination_rgb_factor, c.destination) << c.op;
      EXPECT_EQ(pstate->destination_alpha_factor, c.destination) << c.op;
   }
}


TEST(Nano2dContext, TransformsComposeWithTheNewOneFirst)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   pcontext->reset();
   pcontext->scale(2, 3);
   float fa[6] = {};
   pcontext->current_transform(fa);
   EXPECT_EQ(fa[0], 2.f);
   EXPECT_EQ(fa[3], 3.f);
   EXPECT_EQ(fa[4], 0.f);
   pcontext->transform(1, 0, 0, 1, 10, 0);
   pcontext->current_transform(fa);
   EXPECT_EQ(fa[4], 20.f);
   EXPECT_EQ(fa[5], 0.f);
   pcontext->skew_x(0.f);
   float faAfter[6] = {};
   pcontext->current_transform(faAfter);
   for (int i = 0; i < 6; i++) EXPECT_EQ(faAfter[i], fa[i]) << "skew by 0 changes nothing";
   pcontext->current_transform(nullptr);
   pcontext->reset_transform();
   pcontext->current_transform(fa);
   EXPECT_EQ(std::vector < float >(fa, fa + 6), (std::vector < float >{ 1, 0, 0, 1, 0, 0 }));
   pcontext->skew_x(std::atan(0.5f));
   pcontext->current_transform(fa);
   EXPECT_FLOAT_EQ(fa[2], 0.5f) << "the x skew's tangent";
}


TEST(Nano2dContext, AppendCommandsTransformsPointsButKeepsTheLastPointAsGiven)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   pcontext->reset();
   pcontext->scale(2, 2);
   float faMove[3] = { 0, 1, 2 };
   pcontext->append_commands(faMove, 3);
   ASSERT_EQ(pcontext->m_iCommandCount, 3);
   EXPECT_EQ(pcontext->m_pfCommands[1], 2.f);
   EXPECT_EQ(pcontext->m_pfCommands[2], 4.f);
   EXPECT_EQ(pcontext->m_fCommandX, 1.f);
   EXPECT_EQ(pcontext->m_fCommandY, 2.f);
   float faClose[1] = { 3 };
   pcontext->append_commands(faClose, 1);
   EXPECT_EQ(pcontext->m_iCommandCount, 4);
   EXPECT_EQ(pcontext->m_fCommandX, 1.f) << "a close leaves the last point";
}


TEST(Nano2dContext, SaveCopiesTheWholeRecordAndRestoreReturnsToIt)
{
   // The new state is a copy of the saved one: a new state of zeros would read six zero
   // transform values and collapse every appended point to the origin.
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   pcontext->reset();
   pcontext->scale(2, 2);
   pcontext->font_face("mono");
   ::geometry2d::matrix matrixBefore;
   fixture.m_pgraphics->get(matrixBefore);
   pcontext->save();
   float fa[6] = {};
   pcontext->current_transform(fa);
   EXPECT_EQ(fa[0], 2.f);
   EXPECT_EQ(pcontext->current_state()->line_height, 1.f);
   EXPECT_EQ(::nano2d::argb_of(pcontext->current_state()->fill.inner_color), 0xFFFFFFFFu);
   float faMove[3] = { 0, 1, 2 };
   pcontext->append_commands(faMove, 3);
   EXPECT_EQ(pcontext->m_pfCommands[1], 2.f);
   pcontext->translate(10, 0);
   pcontext->font_face("sans");
   pcontext->font_size(30);
   pcontext->text_align(2);
   pcontext->restore();
   ::geometry2d::matrix matrixAfter;
   fixture.m_pgraphics->get(matrixAfter);
   EXPECT_EQ(matrixAfter.m31, matrixBefore.m31);
   EXPECT_EQ(pcontext->current_state()->font_face, "mono");
   EXPECT_EQ(pcontext->current_state()->font_size, 16.f);
   EXPECT_EQ(pcontext->current_state()->text_align, 0x41);
}


TEST(Nano2dContext, RoundedRectNeedsRoomForBothCorners)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   pcontext->begin_path();
   const auto cItems = fixture.state()->path->m_itema.get_count();
   pcontext->rounded_rect(0, 0, 10, 30, 6);
   EXPECT_EQ(fixture.state()->path->m_itema.get_count(), cItems);
   pcontext->rounded_rect(0, 0, 10, 30, 5);
   EXPECT_GT(fixture.state()->path->m_itema.get_count(), cItems);
}


TEST(Nano2dContext, ArcSweepFollowsTheDirection)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   pcontext->arc(5, 5, 2, 1, 3, 0);
   pcontext->arc(5, 5, 2, 1, 3, 1);
   auto & calla = fixture.m_pgraphics->m_calla;
   ASSERT_EQ(calla.size(), 2u);
   EXPECT_EQ(calla[0].m_strName, "draw_arc");
   EXPECT_EQ(calla[0].m_dStart, 1.0);
   EXPECT_EQ(calla[0].m_dSweep, -2.0);
   EXPECT_EQ(calla[1].m_dSweep, 2.0);
   EXPECT_EQ(calla[0].m_rectangle, (::rectangle_type < double >{ 3, 3, 7, 7 }));
}


TEST(Nano2dContext, ImagePatternOpacityIsClampedAndTruncated)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   struct case_t { float alpha; unsigned char opacity; };
   const case_t cases[] = { { 1.5f, 255 }, { -1.f, 0 }, { 0.5f, 127 } };
   for (auto & c : cases)
   {
      auto paint = pcontext->image_pattern_from_image(1, 2, 3, 4, 0, c.alpha, nullptr);
      auto & paintimage = pcontext->m_mapPaintImage[paint.image];
      EXPECT_EQ(paintimage.opacity, c.opacity) << c.alpha;
      EXPECT_EQ(paintimage.rectangle, (::rectangle_type < double >{ 1, 2, 4, 6 }));
   }
}


TEST(Nano2dContext, FillPaintTakesOnlyHandlesGivenOutAndServesOneFill)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   auto paint = pcontext->linear_gradient(0, 0, 10, 0, ::nano2d::argb(0xFFFF0000), ::nano2d::argb(0xFF0000FF));
   EXPECT_EQ(paint.image, 1);
   for (int iHandle : { 0, -3, 2 })
   {
      pcontext->fill_paint(::nano2d::paint::from_handle(iHandle));
      EXPECT_EQ(pcontext->m_iFillPaintHandle, -1) << iHandle;
   }
   pcontext->fill_paint(paint);
   EXPECT_EQ(pcontext->m_iFillPaintHandle, 1);
   pcontext->begin_path();
   pcontext->rect(0, 0, 10, 10);
   pcontext->fill();
   pcontext->fill();
   auto & brusha = fixture.m_pgraphics->m_brushaFill;
   ASSERT_EQ(brusha.size(), 2u);
   EXPECT_EQ(brusha[0], pcontext->m_mapPaintImage[1].brush.get());
   EXPECT_EQ(brusha[1], fixture.state()->brush.get());
   pcontext->fill_paint(paint);
   pcontext->fill_color(::nano2d::argb(0xFF00FF00));
   pcontext->fill();
   EXPECT_EQ(brusha.back(), fixture.state()->brush.get()) << "a colour cancels the paint";
   EXPECT_EQ(fixture.state()->brush->m_color, (::color::color{ 0, 255, 0, 255 }));
}


TEST(Nano2dContext, StrokePaintSetsThePenAndOnlyStrokeDraws)
{
   // Stroking at once as well drew the path twice; without a path it drew a null path.
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   auto paint = pcontext->linear_gradient(0, 0, 10, 0, ::nano2d::argb(0xFFFF0000), ::nano2d::argb(0xFF0000FF));
   pcontext->stroke_paint(paint);
   pcontext->stroke();
   EXPECT_TRUE(fixture.m_pgraphics->m_penaStroke.empty()) << "nothing without a path";
   pcontext->begin_path();
   pcontext->rect(0, 0, 10, 10);
   pcontext->stroke_paint(paint);
   EXPECT_TRUE(fixture.m_pgraphics->m_penaStroke.empty());
   pcontext->stroke();
   ASSERT_EQ(fixture.m_pgraphics->m_penaStroke.size(), 1u);
   EXPECT_EQ(fixture.m_pgraphics->m_penaStroke[0]->m_pbrush.get(), pcontext->m_mapPaintImage[1].brush.get());
}


TEST(Nano2dContext, PathOperationsWithoutAPathDrawOnTheGraphics)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   pcontext->fill();
   pcontext->stroke();
   EXPECT_TRUE(fixture.m_pgraphics->m_calla.empty()) << "fill and stroke need a path";
   pcontext->move_to(1, 1);
   pcontext->line_to(5, 1);
   ASSERT_EQ(fixture.m_pgraphics->m_calla.size(), 1u);
   EXPECT_EQ(fixture.m_pgraphics->m_calla[0].m_strName, "draw_line");
}


TEST(Nano2dContext, MeasureTextsKeepsTheLargestExtentAndSkipsEmptyTexts)
{
   ::nano2d_test::fixture fixture;
   auto pcontext = fixture.m_pcontext.get();
   pcontext->reset();
   float w = 5, h = 5;
   ::string_array stra;
   stra.add("");
   pcontext->measure_texts(w, h, stra);
   EXPECT_EQ(w, 5.f);
   EXPECT_EQ(h, 5.f);
   stra.add("abc");
   pcontext->measure_texts(w, h, stra);
   EXPECT_EQ(w, 30.f);
   EXPECT_EQ(h, 20.f);
}
