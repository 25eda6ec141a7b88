#include "veru/draw2d/bitmap.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/pen.h"
#include "veru/draw2d/region.h"
#include "veru/exception/interface_only.h"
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
}
