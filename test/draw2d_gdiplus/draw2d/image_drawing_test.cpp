#include "../gdiplus_test_support.h"
#include "../../veru/trace/trace_test_support.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/image/image.h"
#include "veru/draw2d/bitmap.h"
#include "veru/exception/exception.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_extension.h"
#include "veru/image/size_image.h"

#include <gtest/gtest.h>

#include <thread>


namespace
{


   constexpr unsigned int c_uRed = 0xFFFF0000u;
   constexpr unsigned int c_uGreen = 0xFF00FF00u;
   constexpr unsigned int c_uBlue = 0xFF0000FFu;


   ::pointer < ::image::image > filled_image(::draw2d_gdiplus_test::fixture & fixture, int cx, int cy, const ::color::color & color)
   {
      auto pimage = fixture.make < ::image::image >();
      pimage->create({ cx, cy });
      auto pgraphics = pimage->get_graphics();
      pgraphics->fill_rectangle(::rectangle_type < double >{ 0, 0, (double) cx, (double) cy }, color);
      pgraphics->sync();
      return pimage;
   }


   ::image::image_drawing drawing_of(::image::image * pimage, const ::rectangle_type < double > & rectangleTarget)
   {
      ::image::image_drawing imagedrawing;
      imagedrawing.m_rectangleTarget = rectangleTarget;
      imagedrawing.m_pimagesource = pimage;
      return imagedrawing;
   }


   ::image::size_image * resized_copies(::image::image * pimage)
   {
      return pimage->m_pextension ? pimage->m_pextension->m_psizeimage.get() : nullptr;
   }


} // namespace


TEST(Draw2dGdiplusImageDrawing, WithoutTheSwitchGdiplusScalesAndNothingIsKept)
{
   ::draw2d_gdiplus_test::fixture fixture(220, 120);
   auto psource = filled_image(fixture, 100, 50, ::color::color(255, 0, 0));
   for (int i = 0; i < 2; i++)
   {
      EXPECT_TRUE(fixture.graphics()->draw(drawing_of(psource, { 10, 10, 210, 110 })));
   }
   EXPECT_EQ(fixture.pixel(110, 60), c_uRed);
   EXPECT_EQ(fixture.pixel(205, 105), c_uRed);
   EXPECT_EQ(fixture.pixel(5, 5), 0u);
   EXPECT_EQ(fixture.pixel(215, 60), 0u);
   EXPECT_EQ(resized_copies(psource), nullptr);
}


TEST(Draw2dGdiplusImageDrawing, TheSwitchKeepsOneCopyOfThePlacedSizeAndRefreshesItAfterAChange)
{
   ::draw2d_gdiplus_test::fixture fixture(220, 120);
   auto psource = filled_image(fixture, 100, 50, ::color::color(255, 0, 0));
   auto pgraphics = fixture.graphics();
   pgraphics->m_bResizedCopy = true;
   pgraphics->draw(drawing_of(psource, { 10, 10, 210, 110 }));
   EXPECT_TRUE(pgraphics->m_bResizedCopy) << "put back";
   auto psizeimage = resized_copies(psource);
   ASSERT_NE(psizeimage, nullptr);
   ASSERT_EQ(psizeimage->count(), 1);
   auto pcopy = psizeimage->m_entrya[0].m_pimage;
   EXPECT_EQ(pcopy->m_size, (::size_type < int >{ 200, 100 }));
   EXPECT_EQ(fixture.pixel(110, 60), c_uRed);
   // Marks the copy: a second drawing that shows the mark drew the copy, not the picture.
   pcopy->get_graphics()->fill_rectangle(::rectangle_type < double >{ 0, 0, 200, 100 }, ::color::color(0, 255, 0));
   pcopy->get_graphics()->sync();
   pgraphics->draw(drawing_of(psource, { 10, 10, 210, 110 }));
   EXPECT_EQ(fixture.pixel(110, 60), c_uGreen);
   EXPECT_EQ(fixture.pixel(10, 10), c_uGreen) << "one to one from the corner";
   EXPECT_EQ(fixture.pixel(209, 109), c_uGreen);
   EXPECT_EQ(fixture.pixel(210, 110), 0u);
   EXPECT_EQ(psizeimage->count(), 1);
   EXPECT_TRUE(pgraphics->m_bResizedCopy);
   psource->get_graphics()->fill_rectangle(::rectangle_type < double >{ 0, 0, 100, 50 }, ::color::color(0, 0, 255));
   psource->get_graphics()->sync();
   pgraphics->draw(drawing_of(psource, { 10, 10, 210, 110 }));
   EXPECT_EQ(fixture.pixel(110, 60), c_uBlue) << "a changed picture is scaled again";
   auto pempty = fixture.make < ::image::image >();
   EXPECT_THROW(pgraphics->draw_image_raw(drawing_of(pempty, { 0, 0, 10, 10 })), ::exception);
   auto pfailed = filled_image(fixture, 4, 4, ::color::color(255, 0, 0));
   pfailed->clear_flag(::e_flag_success);
   EXPECT_THROW(pgraphics->draw_image_raw(drawing_of(pfailed, { 0, 0, 10, 10 })), ::exception) << "pixels of a picture that is not whole";
   EXPECT_TRUE(pgraphics->m_bResizedCopy) << "put back after a throw";
}


// The copies are keyed by size alone: one made of a part would stand for the whole picture.
TEST(Draw2dGdiplusImageDrawing, NoCopyWhenOnlyOneSideIsScaledOrTheSourceIsNotTheWholePicture)
{
   struct case_t { const char * pszName; ::rectangle_type < double > target; ::rectangle_type < double > source; };
   const case_t cases[] =
   {
      { "width only", { 0, 0, 200, 50 }, { 0, 0, 100, 50 } },
      { "source at (5, 0)", { 0, 0, 200, 100 }, { 5, 0, 100, 50 } },
      { "a part from the corner", { 0, 0, 200, 100 }, { 0, 0, 50, 50 } },
      { "a part of the first rows", { 0, 0, 200, 100 }, { 0, 0, 100, 25 } },
      { "below one pixel", { 0, 0, 0.5, 100 }, { 0, 0, 100, 50 } },
   };
   for (const auto & c : cases)
   {
      ::draw2d_gdiplus_test::fixture fixture(220, 120);
      auto psource = filled_image(fixture, 100, 50, ::color::color(255, 0, 0));
      auto imagedrawing = drawing_of(psource, c.target);
      imagedrawing.m_esource = ::image::e_source_pixels;
      imagedrawing.m_rectangleSource = c.source;
      fixture.graphics()->m_bResizedCopy = true;
      fixture.graphics()->draw(imagedrawing);
      EXPECT_EQ(resized_copies(psource), nullptr) << c.pszName;
      EXPECT_EQ(fixture.alpha(0, 20), 255u) << c.pszName << ": drawn by GDI+ instead";
   }
}


// A fitted picture is drawn at its placed size: the copy has that size and lies where the
// placement put it, not stretched over the whole target.
TEST(Draw2dGdiplusImageDrawing, FittedCopyIsKeyedAndDrawnByThePlacedSize)
{
   ::draw2d_gdiplus_test::fixture fixture(200, 200);
   auto psource = filled_image(fixture, 100, 50, ::color::color(255, 0, 0));
   auto imagedrawing = drawing_of(psource, { 0, 0, 200, 200 });
   imagedrawing.m_eplacement = ::image::e_placement_fit;
   fixture.graphics()->m_bResizedCopy = true;
   for (int i = 0; i < 2; i++)
   {
      fixture.graphics()->draw(imagedrawing);
   }
   auto psizeimage = resized_copies(psource);
   ASSERT_NE(psizeimage, nullptr);
   ASSERT_EQ(psizeimage->count(), 1);
   EXPECT_EQ(psizeimage->m_entrya[0].m_size, (::size_type < int >{ 200, 100 }));
   // The copy's outer rows carry GDI+'s scaling of the edges; what lies between is solid.
   EXPECT_EQ(fixture.lit_pixels(0, 0, 200, 50), 0);
   EXPECT_EQ(fixture.lit_pixels(0, 150, 200, 200), 0);
   EXPECT_EQ(fixture.lit_pixels(0, 50, 200, 150), 200 * 100);
   EXPECT_EQ(fixture.pixel(100, 51), c_uRed);
   EXPECT_EQ(fixture.pixel(100, 148), c_uRed);
}


TEST(Draw2dGdiplusImageDrawing, ZoomingThroughManySizesKeepsOnlyTheLatestCopies)
{
   ::draw2d_gdiplus_test::fixture fixture(300, 300);
   auto psource = filled_image(fixture, 100, 50, ::color::color(255, 0, 0));
   fixture.graphics()->m_bResizedCopy = true;
   for (int i = 1; i <= 10; i++)
   {
      fixture.graphics()->draw(drawing_of(psource, { 0, 0, 100.0 + i * 10, 50.0 + i * 10 }));
   }
   ASSERT_NE(resized_copies(psource), nullptr);
   EXPECT_EQ(resized_copies(psource)->count(), ::image::size_image::s_iMaxCount);
   EXPECT_EQ(resized_copies(psource)->m_entrya.back().m_size, (::size_type < int >{ 200, 150 }));
}


TEST(Draw2dGdiplusImageDrawing, OpacityAndMatrixDrawThroughImageAttributes)
{
   ::draw2d_gdiplus_test::fixture fixture(40, 20);
   auto psource = filled_image(fixture, 10, 10, ::color::color(255, 0, 0));
   auto imagedrawing = drawing_of(psource, { 0, 0, 10, 10 });
   imagedrawing.m_colorfilter.m_uOpacity = 128;
   fixture.graphics()->draw(imagedrawing);
   auto u = fixture.pixel(5, 5);
   EXPECT_NEAR((int) (u >> 24), 128, 1);
   EXPECT_NEAR((int) ((u >> 16) & 0xff), 128, 1) << "premultiplied red";
   // A 10.9 wide destination: whole numbers draw 10 columns, single precision covers part of an 11th.
   struct case_t { bool bMatrix; bool bInteger; bool bEleventhColumn; };
   const case_t cases[] = { { true, true, false }, { true, false, true }, { false, true, true } };
   for (const auto & c : cases)
   {
      // Cleared by copying transparency in.
      fixture.graphics()->set_alpha_mode(::draw2d::e_alpha_mode_set);
      fixture.graphics()->fill_rectangle(::rectangle_type < double >{ 0, 0, 40, 20 }, ::color::color(0, 0, 0, 0));
      fixture.graphics()->set_alpha_mode(::draw2d::e_alpha_mode_blend);
      auto imagedrawingI = drawing_of(psource, { 0, 0, 10.9, 10.9 });
      imagedrawingI.m_bInteger = c.bInteger;
      if (c.bMatrix)
      {
         double identity[25] = {};
         for (int i = 0; i < 5; i++)
         {
            identity[i * 6] = 1.0;
         }
         imagedrawingI.m_colorfilter.set_matrix(identity);
      }
      fixture.graphics()->draw(imagedrawingI);
      EXPECT_EQ(fixture.pixel(5, 5), c_uRed) << c.bMatrix << c.bInteger;
      EXPECT_EQ(fixture.alpha(10, 5) != 0, c.bEleventhColumn) << "matrix " << c.bMatrix << " integer " << c.bInteger;
   }
}


TEST(Draw2dGdiplusImageDrawing, FailedDrawIsTracedWithBothRectangles)
{
   ::draw2d_gdiplus_test::fixture fixture(20, 20);
   auto psource = filled_image(fixture, 20, 20, ::color::color(255, 0, 0));
   auto imagedrawing = drawing_of(psource, { 0, 0, 10, 10 });
   imagedrawing.m_esource = ::image::e_source_pixels;
   imagedrawing.m_rectangleSource = { 0, 0, 20, 20 };
   // A bitmap whose bits are locked cannot be drawn.
   BitmapData data{};
   GpRect rect{ 0, 0, 20, 20 };
   auto pbitmap = (GpBitmap *) psource->m_pbitmap->os_data(0);
   ASSERT_EQ(GdipBitmapLockBits(pbitmap, &rect, ImageLockModeRead, PixelFormat32bppPARGB, &data), Ok);
   ::trace_test::recording_tracer tracer;
   {
      ::trace_test::system_tracer_scope scope(&tracer);
      EXPECT_NO_THROW(fixture.graphics()->draw(imagedrawing));
   }
   GdipBitmapUnlockBits(pbitmap, &data);
   ASSERT_EQ(tracer.m_linea.size(), 1u);
   EXPECT_EQ(tracer.m_linea[0].m_iLevel, ::e_trace_level_warning);
   EXPECT_EQ(tracer.m_linea[0].m_strText, "Gdiplus Failed to DrawImage (0.000000, 0.000000, 10.000000, 10.000000) - (0.000000, 0.000000, 20.000000, 20.000000)");
   EXPECT_NE(dynamic_cast < ::draw2d_gdiplus::graphics * >(fixture.graphics())->m_iStatus, 0);
}


// A window's drawing thread and an export thread draw the same picture at their own sizes.
TEST(Draw2dGdiplusImageDrawing, TwoThreadsShareOnePicturesCopies)
{
   ::draw2d_gdiplus_test::fixture fixture(300, 300);
   auto psource = filled_image(fixture, 100, 50, ::color::color(255, 0, 0));
   auto pimageOther = fixture.make < ::image::image >();
   pimageOther->create({ 300, 300 });
   auto draw = [&](::image::image * pimageTarget, double dBase)
   {
      auto pgraphics = pimageTarget->get_graphics();
      pgraphics->m_bResizedCopy = true;
      for (int i = 0; i < 30; i++)
      {
         pgraphics->draw(drawing_of(psource, { 0, 0, dBase + i % 6 * 10, dBase + i % 6 * 10 }));
      }
      pgraphics->sync();
   };
   std::thread thread([&]() { draw(pimageOther, 150.0); });
   draw(fixture.m_pimage, 120.0);
   thread.join();
   EXPECT_LE(resized_copies(psource)->count(), ::image::size_image::s_iMaxCount);
   EXPECT_EQ(fixture.pixel(100, 100), c_uRed);
   EXPECT_EQ(*pimageOther->pixel_address(150, 150), c_uRed);
}


TEST(Draw2dGdiplusImage, AlphaMaskIsOpaqueWhereTheSourceCovers)
{
   ::draw2d_gdiplus_test::fixture fixture(4, 4);
   struct case_t { ::color::color color; unsigned int uInside; };
   // The plain copy's blue byte of 255 means no cover: opaque blue gives a hole, as the
   // mask's rule has it.
   const case_t cases[] = { { ::color::color(0, 0, 0), 255u }, { ::color::color(0, 0, 255), 0u } };
   for (const auto & c : cases)
   {
      auto psource = fixture.make < ::image::image >();
      psource->create({ 10, 10 });
      psource->get_graphics()->fill_rectangle(::rectangle_type < double >{ 3, 3, 7, 7 }, c.color);
      psource->get_graphics()->sync();
      auto pmask = fixture.make < ::image::image >();
      auto pgdiplus = dynamic_cast < ::draw2d_gdiplus::image * >(pmask.get());
      ASSERT_NE(pgdiplus, nullptr);
      pgdiplus->create_alpha_mask(psource, 10, 10);
      auto pixel = [&](int x, int y) { return *pmask->pixel_address(x, y); };
      EXPECT_EQ(pixel(5, 5) & 0xff, c.uInside);
      EXPECT_EQ((pixel(5, 5) >> 8) & 0xff, c.uInside);
      EXPECT_EQ(pixel(0, 0) & 0xffffff, 0u);
      EXPECT_EQ(pixel(5, 5) >> 24, 0u) << "alpha kept";
      EXPECT_THROW(pgdiplus->create_alpha_mask(psource, 0, 10), ::exception);
   }
}


// An image asked to draw hands the request to its own context, which draws on its pixels.
TEST(Draw2dGdiplusImageDrawing, ImageDrawsThroughItsOwnContext)
{
   ::draw2d_gdiplus_test::fixture fixture(40, 20);
   auto psource = filled_image(fixture, 10, 10, ::color::color(0, 0, 255));
   auto imagedrawing = drawing_of(psource, { 20, 0, 40, 20 });
   fixture.m_pimage->map();
   EXPECT_TRUE(fixture.m_pimage->draw(imagedrawing));
   EXPECT_FALSE(fixture.m_pimage->m_bMapped) << "unmapped before drawing";
   EXPECT_EQ(fixture.pixel(30, 10), c_uBlue);
   EXPECT_EQ(fixture.lit_pixels(0, 0, 40, 20), 20 * 20);
   EXPECT_FALSE(fixture.m_pimage->draw(drawing_of(psource, { 5, 5, 5, 15 }))) << "no area, nothing drawn";
   EXPECT_EQ(fixture.lit_pixels(0, 0, 20, 20), 0);
}

