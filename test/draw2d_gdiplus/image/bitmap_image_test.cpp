#include "../gdiplus_test_support.h"
#include "draw2d_gdiplus/draw2d/bitmap.h"
#include "veru/draw2d/bitmap.h"

#include <gtest/gtest.h>


TEST(Draw2dGdiplusBitmap, MemoryBitmapKeepsItsMemoryForTheSameSize)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pbitmap = fixture.make < ::draw2d::bitmap >();
   auto pgdiplus = dynamic_cast < ::draw2d_gdiplus::bitmap * >(pbitmap.get());
   ASSERT_NE(pgdiplus, nullptr);
   void * pdata = nullptr;
   int iScan = 0;
   pbitmap->create_with_memory({ 100, 50 }, &pdata, &iScan);
   EXPECT_EQ(pgdiplus->m_memory.size(), 20000);
   EXPECT_EQ(iScan, 400);
   auto pnative = pbitmap->os_data();
   void * pdata2 = nullptr;
   pbitmap->create_with_memory({ 100, 50 }, &pdata2, nullptr);
   EXPECT_EQ(pdata2, pdata);
   EXPECT_EQ(pbitmap->os_data(), pnative);
   pbitmap->create_with_memory({ 100, -50 }, nullptr, nullptr);
   EXPECT_EQ(pgdiplus->m_memory.size(), 20000);
   EXPECT_EQ(pbitmap->get_size(), (::size_type < int >{ 100, 50 }));
   EXPECT_EQ(pbitmap->m_size, (::size_type < int >{ 100, -50 }));
}


TEST(Draw2dGdiplusBitmap, UnpremultiplyRecoversStraightAlpha)
{
   const unsigned char bgra[4] = { 64, 32, 16, 128 };
   auto u = ::draw2d_gdiplus::unpremultiply_pixel(bgra, 0x03020100u);
   EXPECT_EQ(u >> 24, 128u);
   EXPECT_EQ((u >> 16) & 0xff, 31u);
   EXPECT_EQ((u >> 8) & 0xff, 63u);
   EXPECT_EQ(u & 0xff, 127u);
   const unsigned char transparent[4] = { 9, 9, 9, 0 };
   EXPECT_EQ(::draw2d_gdiplus::unpremultiply_pixel(transparent, 0x03020100u), 0u);
}


TEST(Draw2dGdiplusImage, CreateKeepsTheSameSizeAndPreservesTheOverlap)
{
   ::draw2d_gdiplus_test::fixture fixture(200, 100);
   auto & image = *fixture.m_pimage;
   auto pbitmap = image.m_pbitmap.get();
   image.create({ 200, 100 });
   EXPECT_EQ(image.m_pbitmap.get(), pbitmap) << "the same size changes nothing";
   fixture.graphics()->fill_rectangle(::rectangle_type < double >{ 0, 0, 200, 100 }, ::color::color(255, 0, 0));
   fixture.graphics()->sync();
   image.create({ 300, 50 }, 0, true);
   EXPECT_NE(image.m_pbitmap.get(), pbitmap);
   EXPECT_EQ(image.m_size, (::size_type < int >{ 300, 50 }));
   EXPECT_EQ(fixture.pixel(0, 0), 0xFFFF0000u);
   EXPECT_EQ(fixture.pixel(199, 49), 0xFFFF0000u);
   EXPECT_EQ(fixture.pixel(200, 10), 0u) << "outside the old image";
   fixture.graphics()->fill_rectangle(::rectangle_type < double >{ 0, 0, 300, 50 }, ::color::color(0, 255, 0));
   EXPECT_EQ(fixture.pixel(299, 49), 0xFF00FF00u) << "the context draws on the new pixels";
   image.create({ 0, 100 });
   EXPECT_FALSE(image.is_ok());
   EXPECT_FALSE(image.m_pbitmap);
   EXPECT_FALSE(image.m_pgraphics);
}


TEST(Draw2dGdiplusImage, MappedCopyClipsAndUnmappedCopyDraws)
{
   ::draw2d_gdiplus_test::fixture fixture(10, 10);
   auto psource = fixture.make < ::image::image >();
   psource->create({ 10, 10 });
   psource->get_graphics()->fill_rectangle(::rectangle_type < double >{ 0, 0, 10, 10 }, ::color::color(0, 0, 255));
   psource->get_graphics()->sync();
   *psource->pixel_address(0, 0) = 0xFF112233u;
   fixture.m_pimage->map();
   psource->map();
   fixture.m_pimage->copy_from({ 0, 0, 10, 10 }, psource, { -2, -3 });
   EXPECT_EQ(fixture.lit_pixels(0, 0, 10, 10), 8 * 7);
   EXPECT_EQ(fixture.pixel(2, 3), 0xFF112233u);
   auto ptarget = fixture.make < ::image::image >();
   ptarget->create({ 10, 10 });
   ptarget->map();
   ptarget->copy_from({ -4, 0, 6, 10 }, psource, { 0, 0 });
   EXPECT_EQ(*ptarget->pixel_address(0, 0), 0xFF0000FFu) << "source x + 4, not the marked corner";
   auto punmapped = fixture.make < ::image::image >();
   punmapped->create({ 10, 10 });
   psource->unmap();
   ASSERT_TRUE(punmapped->copy_from({ 0, 0, 10, 10 }, psource, { 0, 0 }));
   EXPECT_EQ(*punmapped->pixel_address(5, 5), 0xFF0000FFu) << "drawn through GDI+";
}


TEST(Draw2dGdiplusImage, OrientationOneAndNineKeepAndTwoTwiceRestores)
{
   ::draw2d_gdiplus_test::fixture fixture(4, 2);
   *fixture.m_pimage->pixel_address(0, 0) = 0xFF000001u;
   *fixture.m_pimage->pixel_address(3, 1) = 0xFF000002u;
   for (int i : { 1, 9 })
   {
      fixture.m_pimage->apply_orientation(i);
      EXPECT_EQ(*fixture.m_pimage->pixel_address(0, 0), 0xFF000001u) << i;
   }
   fixture.m_pimage->apply_orientation(2);
   EXPECT_EQ(*fixture.m_pimage->pixel_address(3, 0), 0xFF000001u);
   fixture.m_pimage->apply_orientation(2);
   EXPECT_EQ(*fixture.m_pimage->pixel_address(0, 0), 0xFF000001u);
   fixture.m_pimage->apply_orientation(3);
   EXPECT_EQ(*fixture.m_pimage->pixel_address(0, 0), 0xFF000002u);
}
