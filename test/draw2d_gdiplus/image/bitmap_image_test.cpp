#include "../gdiplus_test_support.h"
#include "../../veru/file/temporary_folder.h"
#include "draw2d_gdiplus/draw2d/bitmap.h"
#include "draw2d_gdiplus/image/image.h"
#include "veru/draw2d/bitmap.h"
#include "veru/draw2d/pen.h"
#include "veru/exception/exception.h"
#include "veru/image/pixmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <windows.h>


namespace
{


   int bitmap_lit_pixels(const std::vector < unsigned int > & pixels)
   {
      int iCount = 0;
      for (auto u : pixels)
      {
         iCount += u != 0;
      }
      return iCount;
   }


   // A translucent ring: GDI+ draws it itself, into the pixels its bitmap was made over.
   void bitmap_draw_ring(::draw2d_gdiplus_test::fixture & fixture)
   {
      auto ppen = fixture.make < ::draw2d::pen >();
      ppen->create_solid(3.0, ::color::color(255, 0, 0, 128));
      fixture.graphics()->set(ppen);
      fixture.graphics()->draw_ellipse(::rectangle_type < double >{ 1, 1, 7, 7 });
      fixture.graphics()->sync();
   }


} // namespace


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


// GDI+ takes strides and reaches pixels by 32-bit offsets: past them it draws outside the
// pixels, so no bitmap is made (and nothing allocated) for such a size.
TEST(Draw2dGdiplusBitmap, SizesPastGdiplusReachMakeNoBitmap)
{
   struct rows_case { long long iScan; long long iRows; bool bReaches; };
   const rows_case rowscases[] =
   {
      { 131072, 16383, true }, { 131072, 16384, false }, { -131072, 16383, true }, { 131072, -16384, false },
      { INT_MAX, 1, true }, { 2147483648LL, 1, false }, { 4, 0, true },
   };
   for (auto & c : rowscases)
   {
      EXPECT_EQ(::draw2d_gdiplus::bitmap::reaches_rows(c.iScan, c.iRows), c.bReaches) << c.iScan << " x " << c.iRows;
   }
   ::draw2d_gdiplus_test::fixture fixture;
   auto pbitmap = fixture.make < ::draw2d::bitmap >();
   const ::size_type < int > sizea[] = { { 0x40000001, 1 }, { INT_MAX, 1 }, { INT_MIN, 1 }, { 1, INT_MIN }, { 32768, 16385 } };
   for (auto & size : sizea)
   {
      pbitmap->create_with_memory({ 2, 2 }, nullptr, nullptr);
      EXPECT_FALSE(pbitmap->create_with_memory(size, nullptr, nullptr)) << size.cx << " x " << size.cy;
      EXPECT_FALSE(pbitmap->os_data()) << size.cx << " x " << size.cy;
   }
}


TEST(Draw2dGdiplusBitmap, AHandleMadeOfTheBitmapIsFreedByItsRelease)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pbitmapMade = fixture.make < ::draw2d::bitmap >();
   auto pbitmap = dynamic_cast < ::draw2d_gdiplus::bitmap * >(pbitmapMade.get());
   ASSERT_NE(pbitmap, nullptr);
   EXPECT_EQ(pbitmap->get_hbitmap(), nullptr) << "no native bitmap";
   ASSERT_TRUE(pbitmap->create_bitmap({ 12, 7 }));
   auto hbitmap = (HGDIOBJ) pbitmap->get_hbitmap();
   ASSERT_NE(hbitmap, nullptr);
   EXPECT_EQ(GetObjectType(hbitmap), (DWORD) OBJ_BITMAP);
   pbitmap->release_hbitmap(hbitmap);
   EXPECT_EQ(GetObjectType(hbitmap), 0u);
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


TEST(Draw2dGdiplusImage, APixmapOverOtherPixelsOfTheSameSizeIsDrawnThere)
{
   ::draw2d_gdiplus_test::fixture fixture(8, 8);
   auto & image = *fixture.m_pimage;
   std::vector < unsigned int > pixelsFirst(64, 0);
   std::vector < unsigned int > pixelsSecond(64, 0);
   ::image::pixmap pixmap;
   pixmap.m_size = { 8, 8 };
   pixmap.m_sizeRaw = { 8, 8 };
   pixmap.m_iScan = 32;
   pixmap.m_pimage32 = pixelsFirst.data();
   image.set_flag(::e_flag_failure);
   image.create_from_pixmap(pixmap);
   EXPECT_TRUE(image.has_flag(::e_flag_success));
   EXPECT_FALSE(image.has_flag(::e_flag_failure));
   auto pnative = image.m_pbitmap->os_data();
   image.m_pbitmap->create_from_pixmap(pixmap);
   EXPECT_EQ(image.m_pbitmap->os_data(), pnative) << "the same pixmap builds the bitmap once";
   bitmap_draw_ring(fixture);
   EXPECT_GT(bitmap_lit_pixels(pixelsFirst), 0) << "over the image's own pixels before, the pixmap's now";
   auto pixelsFirstDrawn = pixelsFirst;
   pixmap.m_pimage32 = pixelsSecond.data();
   image.create_from_pixmap(pixmap);
   bitmap_draw_ring(fixture);
   EXPECT_GT(bitmap_lit_pixels(pixelsSecond), 0) << "the same size over other pixels";
   EXPECT_EQ(pixelsFirst, pixelsFirstDrawn);
   // A bitmap handed in forgets the pixels of the one it replaced.
   GpBitmap * pbitmapGiven = nullptr;
   ASSERT_EQ(GdipCreateBitmapFromScan0(8, 8, 0, PixelFormat32bppPARGB, nullptr, &pbitmapGiven), Ok);
   image.m_pbitmap->attach(pbitmapGiven);
   pixelsSecond.assign(64, 0);
   image.m_pbitmap->create_from_pixmap(pixmap);
   fixture.graphics()->set(image.m_pbitmap.get());
   bitmap_draw_ring(fixture);
   EXPECT_GT(bitmap_lit_pixels(pixelsSecond), 0) << "laid over the pixmap again";
}


TEST(Draw2dGdiplusImage, CreateFromGraphicsCopiesItsImageAndRefusesOthers)
{
   ::draw2d_gdiplus_test::fixture fixture(8, 4);
   fixture.m_pimage->clear(0xFFFF0000u);
   auto pimage = fixture.make < ::image::image >();
   EXPECT_TRUE(pimage->create_from_graphics(fixture.graphics()));
   ASSERT_EQ(pimage->m_size, (::size_type < int >{ 8, 4 }));
   pimage->map();
   EXPECT_EQ(*pimage->pixel_address(7, 3), 0xFFFF0000u);
   EXPECT_THROW(pimage->create_from_graphics(nullptr), ::exception);
}


// A 2 x 2 opaque red BMP, bottom-up rows of three bytes padded to four.
std::string bitmap_red_bmp()
{
   std::string str = "BM";
   auto le32 = [&str](unsigned int u) { for (int i = 0; i < 4; i++) str += (char) ((u >> (8 * i)) & 0xFF); };
   auto le16 = [&str](unsigned int u) { str += (char) (u & 0xFF); str += (char) (u >> 8); };
   le32(54 + 16); le32(0); le32(54);
   le32(40); le32(2); le32(2); le16(1); le16(24); le32(0); le32(16); le32(2835); le32(2835); le32(0); le32(0);
   for (int y = 0; y < 2; y++)
   {
      str += std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00", 8);
   }
   return str;
}


TEST(Draw2dGdiplusImage, AFilesThumbnailIsDrawnIntoTheImageAndAnEmptyImageIsLeftAlone)
{
   temporary_folder folder("gdiplus_thumbnail_");
   folder.write("red.bmp", bitmap_red_bmp());
   ::draw2d_gdiplus_test::fixture fixture(4, 4);
   auto pimage = dynamic_cast < ::draw2d_gdiplus::image * >(fixture.m_pimage.get());
   ASSERT_NE(pimage, nullptr);
   EXPECT_TRUE(pimage->draw_file_thumbnail(folder.path("red.bmp").c_str()));
   EXPECT_EQ(fixture.pixel(1, 1), 0xFFFF0000u);
   auto pimageEmpty = fixture.make < ::image::image >();
   EXPECT_TRUE(dynamic_cast < ::draw2d_gdiplus::image * >(pimageEmpty.get())->draw_file_thumbnail(folder.path("red.bmp").c_str()));
   EXPECT_TRUE(pimage->draw_file_thumbnail(folder.path("missing.bmp").c_str()));
}


// A thread at idle priority scales through the resampler, others through GDI+.
TEST(Draw2dGdiplusImage, OnlyAnIdleThreadOrAnImageWithoutContextScalesWithTheResampler)
{
   ::draw2d_gdiplus_test::fixture fixture(4, 4);
   EXPECT_FALSE(fixture.m_pimage->scales_with_resampler());
   auto iPriority = GetThreadPriority(GetCurrentThread());
   SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
   EXPECT_TRUE(fixture.m_pimage->scales_with_resampler());
   SetThreadPriority(GetCurrentThread(), iPriority);
   EXPECT_TRUE(fixture.make < ::image::image >()->scales_with_resampler());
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
