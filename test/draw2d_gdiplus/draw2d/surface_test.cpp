#include "../gdiplus_test_support.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "veru/draw2d/bitmap.h"
#include "veru/exception/exception.h"
#include "veru/geometry/ellipse_type.h"
#include "veru/geometry/polygon_type.h"

#include <gtest/gtest.h>




TEST(Draw2dGdiplusSurface, MemoryContextOnTheScreenAndDetachHandsTheSurfaceOver)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pgraphics = fixture.make < ::draw2d::graphics >();
   ASSERT_TRUE(pgraphics->create_memory_graphics(nullptr));
   auto pgdiplus = dynamic_cast < ::draw2d_gdiplus::graphics * >(pgraphics.get());
   ASSERT_NE(pgdiplus, nullptr);
   EXPECT_NE(pgdiplus->m_hdcMemory, nullptr);
   EXPECT_TRUE(pgraphics->has_os_data());
   Unit unit = UnitWorld;
   GdipGetPageUnit((GpGraphics *) pgraphics->os_data(0), &unit);
   EXPECT_EQ(unit, UnitPixel);
   auto psurface = (GpGraphics *) pgraphics->detach_os_data();
   ASSERT_NE(psurface, nullptr);
   EXPECT_FALSE(pgraphics->has_os_data());
   pgraphics.release();
   REAL fDpi = 0.0f;
   EXPECT_EQ(GdipGetDpiX(psurface, &fDpi), Ok) << "still alive for the caller";
   GdipDeleteGraphics(psurface);
}


TEST(Draw2dGdiplusSurface, DetachedBitmapOutlivesItsObject)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pbitmap = fixture.make < ::draw2d::bitmap >();
   ASSERT_TRUE(pbitmap->create_bitmap({ 12, 7 }));
   auto pnative = (GpBitmap *) pbitmap->detach();
   ASSERT_NE(pnative, nullptr);
   EXPECT_EQ(pbitmap->get_size(), (::size_type < int >{ 0, 0 }));
   EXPECT_FALSE(pbitmap->os_data()) << "no native data names it";
   pbitmap.release();
   UINT uWidth = 0;
   EXPECT_EQ(GdipGetImageWidth(pnative, &uWidth), Ok);
   EXPECT_EQ(uWidth, 12u);
   GdipDisposeImage(pnative);
}


TEST(Draw2dGdiplusSurface, PagesWithoutAPrinterFailAsGdiDoes)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pgraphics = fixture.make < ::draw2d::graphics >();
   EXPECT_EQ(pgraphics->start_page(), 1);
   EXPECT_FALSE(pgraphics->has_os_data()) << "a page surface is no native data";
   EXPECT_LE(pgraphics->end_page(), 0) << "no device context is attached";
   EXPECT_EQ(dynamic_cast < ::draw2d_gdiplus::graphics * >(pgraphics.get())->m_pgraphics, nullptr) << "the page's surface is let go";
   EXPECT_LE(pgraphics->end_doc(), 0);
   EXPECT_LE(pgraphics->abort_doc(), 0);
}


TEST(Draw2dGdiplusSurface, ClipHooksRefuseAndUpdateHasNothingToDo)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pgraphics = fixture.graphics();
   EXPECT_THROW(pgraphics->add_clip_rectangle(::rectangle_type < double >{ 0, 0, 1, 1 }), ::exception);
   EXPECT_THROW(pgraphics->add_clip_ellipse(::ellipse_type < double >{}), ::exception);
   EXPECT_THROW(pgraphics->add_clip_polygon(::polygon_type < double >{}), ::exception);
   EXPECT_TRUE(pgraphics->update_clip());
   EXPECT_TRUE(pgraphics->update_clip_if(true));
}
