#include "veru/draw2d/bitmap.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/pen.h"
#include "veru/draw2d/region.h"
#include "veru/exception/interface_only.h"
#include "veru/image/image.h"
#include "veru/image/pixmap.h"
#include "veru/geometry/rectangle_type.h"

#include <gtest/gtest.h>


namespace
{


   // Counts how often the back-end data is rebuilt.
   class counting_pen :
      public ::draw2d::pen
   {
   public:

      int m_iCreateCount = 0;

      void create_os_data(::draw2d::graphics * pgraphics, int iIndex) override
      {
         m_iCreateCount++;
         m_osdata[0] = this;
      }

   };


   class counting_brush :
      public ::draw2d::brush
   {
   public:

      int m_iCreateCount = 0;

      void create_os_data(::draw2d::graphics * pgraphics, int iIndex) override
      {
         m_iCreateCount++;
         m_osdata[0] = this;
      }

   };


} // namespace


TEST(Draw2dPen, SolidWidthWithinATenthKeepsTheRealisedPen)
{
   counting_pen pen;
   pen.create_solid(1.0, ::color::color(1, 2, 3));
   pen.defer_update(nullptr, 0);
   ASSERT_TRUE(pen.is_current(0));
   pen.create_solid(1.05, ::color::color(1, 2, 3));
   EXPECT_TRUE(pen.is_current(0));
   pen.create_solid(1.2, ::color::color(1, 2, 3));
   EXPECT_FALSE(pen.is_current(0));
   pen.defer_update(nullptr, 0);
   EXPECT_EQ(pen.m_iCreateCount, 2);
}


TEST(Draw2dPen, JoinAndCapChangesRebuildTheRealisedPen)
{
   counting_pen pen;
   EXPECT_EQ(pen.m_etype, ::draw2d::e_pen_solid);
   EXPECT_EQ(pen.m_color, ::color::color(0, 0, 0, 127));
   pen.defer_update(nullptr, 0);
   pen.set_line_join(::draw2d::e_line_join_round);
   EXPECT_FALSE(pen.is_current(0));
   pen.defer_update(nullptr, 0);
   pen.set_start_cap(::draw2d::e_line_cap_square);
   EXPECT_FALSE(pen.is_current(0)) << "a cap set after realising must reach the native pen";
   pen.defer_update(nullptr, 0);
   pen.set_end_cap(::draw2d::e_line_cap_round);
   EXPECT_FALSE(pen.is_current(0));
   pen.defer_update(nullptr, 0);
   EXPECT_EQ(pen.m_iCreateCount, 4);
}


TEST(Draw2dBrush, EverySetterNoticesEveryChangedField)
{
   const ::color::color red(255, 0, 0), blue(0, 0, 255);
   struct case_t { const char * name; bool (* change)(::draw2d::brush &, bool bSecond); };
   const case_t cases[] =
   {
      { "linear, same twice", [](::draw2d::brush & b, bool) { return b.create_linear_gradient(::point_type < double >{ 0, 0 }, ::point_type < double >{ 100, 0 }, ::color::color(255, 0, 0), ::color::color(0, 0, 255)); } },
      { "radial colours", [](::draw2d::brush & b, bool bSecond) { return b.create_radial_gradient(::point_type < double >{ 5, 5 }, ::size_type < double >{ 10, 10 }, ::color::color(255, 0, 0), bSecond ? ::color::color(0, 255, 0) : ::color::color(0, 0, 255)); } },
      { "box colours", [](::draw2d::brush & b, bool bSecond) { return b.create_box_gradient(::point_type < double >{ 0, 0 }, ::size_type < double >{ 40, 20 }, 10.0, bSecond ? ::color::color(1, 1, 1) : ::color::color(255, 0, 0), ::color::color(0, 0, 255)); } },
      { "pattern size", [](::draw2d::brush & b, bool bSecond) { return b.create_pattern(nullptr, bSecond ? ::size_type < double >{ 32, 16 } : ::size_type < double >{ 0, 0 }); } },
   };
   for (const auto & c : cases)
   {
      counting_brush brush;
      c.change(brush, false);
      brush.defer_update(nullptr, 0);
      c.change(brush, false);
      EXPECT_TRUE(brush.is_current(0)) << c.name << ": the same description keeps the native brush";
      if (std::string(c.name) != "linear, same twice")
      {
         c.change(brush, true);
         EXPECT_FALSE(brush.is_current(0)) << c.name;
      }
   }
   counting_brush brush;
   EXPECT_EQ(brush.m_ebrush, ::draw2d::e_brush_solid);
   brush.create_solid(red);
   brush.defer_update(nullptr, 0);
   brush.create_solid(red);
   EXPECT_TRUE(brush.is_current(0));
   brush.create_solid(blue);
   EXPECT_FALSE(brush.is_current(0));
}


TEST(Draw2dRegion, IntegerBoundingBoxIsTheItemsOwn)
{
   ::draw2d::region region;
   ::rectangle_type < int > rectangle{ 1, 1, 1, 1 };
   EXPECT_FALSE(region.get_bounding_box(rectangle));
   region.create_rectangle({ 10.5, 10.5, 20.7, 20.2 });
   ASSERT_TRUE(region.get_bounding_box(rectangle));
   EXPECT_EQ(rectangle, (::rectangle_type < int >{ 10, 10, 20, 20 })) << "the origin is not part of the box";
   EXPECT_TRUE(region.contains(::point_type < int >{ 15, 15 }));
   EXPECT_FALSE(region.contains(::point_type < int >{ 5, 5 }));
   region.translate(::point_type < int >{ -10, 0 });
   EXPECT_TRUE(region.contains(::point_type < int >{ 5, 15 }));
   EXPECT_THROW(region.get_box(rectangle, nullptr), ::interface_only);
}


TEST(Draw2dBitmap, StrideIsFourBytesAPixelAndTheRestIsTheBackEnds)
{
   ::draw2d::bitmap bitmap;
   EXPECT_EQ(bitmap.get_stride(7), 28);
   EXPECT_THROW(bitmap.get_size(), ::interface_only);
   EXPECT_THROW(bitmap.create_with_memory({ 1, 1 }, nullptr, nullptr), ::interface_only);
   EXPECT_FALSE(bitmap.create_from_pixmap(::image::pixmap()));
}


TEST(Draw2dBrush, CreatorsAnswerTrueAndFinalizeLetsGoOfThePatternAndNativeData)
{
   counting_brush brush;
   const ::color::color red(255, 0, 0, 255);
   EXPECT_TRUE(brush.create_null());
   EXPECT_TRUE(brush.create_solid(red));
   EXPECT_TRUE(brush.create_solid(red)) << "the same colour again";
   EXPECT_TRUE(brush.create_radial_gradient(::point_type < int >{ 1, 2 }, ::size_type < int >{ 3, 4 }, red, red));
   auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());
   auto pimageRaw = pimage.get();
   EXPECT_TRUE(brush.create_pattern(pimageRaw, { 2.0, 2.0 }));
   pimage.release();
   // The brush keeps its own reference: the caller's release leaves the pattern alive.
   ASSERT_EQ(brush.m_pimage.get(), pimageRaw);
   EXPECT_EQ(brush.m_pimage->m_size, (::size_type < int >{ 0, 0 }));
   for (auto & posdata : brush.m_osdata)
   {
      posdata = &brush;
   }
   brush.finalize();
   EXPECT_FALSE(brush.m_pimage);
   for (auto posdata : brush.m_osdata)
   {
      EXPECT_EQ(posdata, nullptr) << "every native slot is cleared";
   }
}


TEST(Draw2dPen, CreatorsAnswerTrueAndFinalizeLetsGoOfTheBrush)
{
   counting_pen pen;
   EXPECT_TRUE(pen.create_null());
   auto pbrush = ::pointer < ::draw2d::brush >::adopt(new ::draw2d::brush());
   EXPECT_TRUE(pen.create_brush(2.0, pbrush.get()));
   pbrush.release();
   ASSERT_TRUE(pen.m_pbrush) << "the pen keeps the brush it names";
   EXPECT_TRUE(pen.m_pbrush->create_null());
   pen.finalize();
   EXPECT_FALSE(pen.m_pbrush);
}


TEST(Draw2dRegion, BoxInDoublesAndContainmentWithAContextTakeTheBackEndsAnswers)
{
   struct boxed_region : ::draw2d::region
   {
      using ::draw2d::region::get_box;
      bool get_box(::rectangle_type < int > & rectangle, ::draw2d::graphics *) override
      {
         rectangle = { 1, 2, 3, 4 };
         return true;
      }
   };
   boxed_region region;
   ::rectangle_type < double > rectangle;
   EXPECT_TRUE(region.get_box(rectangle, nullptr));
   EXPECT_EQ(rectangle, (::rectangle_type < double >{ 1.0, 2.0, 3.0, 4.0 }));
   region.create_rectangle({ 10.0, 10.0, 20.0, 20.0 });
   EXPECT_TRUE(region.contains(::point_type < int >{ 15, 15 }, nullptr));
   EXPECT_FALSE(region.contains(::point_type < int >{ 5, 5 }, nullptr));
   region.m_baCurrent[0] = true;
   region.translate(::point_type < int >{ 1, 0 });
   EXPECT_FALSE(region.is_current(0)) << "a moved region rebuilds its native one";
   region.finalize();
   EXPECT_FALSE(region.m_pitem);
}
