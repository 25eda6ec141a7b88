#include "../gdiplus_test_support.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/draw2d/region.h"
#include "veru/exception/interface_only.h"
#include "veru/geometry/item_type.h"
#include "veru/geometry/polygon_type.h"

#include <gtest/gtest.h>

#include <cmath>


namespace
{


   ::pointer < ::draw2d::region > rectangle_region(::draw2d_gdiplus_test::fixture & fixture, const ::rectangle_type < double > & rectangle)
   {

      auto pregion = fixture.make < ::draw2d::region >();

      pregion->create_rectangle(rectangle);

      return pregion;

   }


   // Five points on a circle, every second one joined: the centre is wound twice.
   ::polygon_type < double > five_pointed_star()
   {

      ::polygon_type < double > polygon;

      for (int i = 0; i < 5; i++)
      {

         auto dAngle = -3.141592653589793 / 2.0 + i * 4.0 * 3.141592653589793 / 5.0;

         polygon.add({ 50 + 40 * std::cos(dAngle), 50 + 40 * std::sin(dAngle) });

      }

      return polygon;

   }


} // namespace


TEST(Draw2dGdiplusRegion, RectangleRegionBoxAndPoints)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pregion = rectangle_region(fixture, { 10, 20, 110, 70 });

   ::rectangle_type < int > rectangle;

   EXPECT_TRUE(pregion->get_box(rectangle, fixture.graphics()));
   EXPECT_EQ(rectangle, (::rectangle_type < int >{ 10, 20, 110, 70 }));
   EXPECT_TRUE(pregion->contains(::point_type < int >{ 50, 40 }, fixture.graphics()));
   EXPECT_FALSE(pregion->contains(::point_type < int >{ 200, 40 }, fixture.graphics()));

   // Its native data let go, no word still names the deleted region.
   EXPECT_NE(pregion->os_data(), nullptr);
   pregion->destroy_os_data();
   EXPECT_EQ(pregion->os_data(), nullptr);

}


// Moving a region moves its native region too, not only nothing.
TEST(Draw2dGdiplusRegion, TranslateMovesTheRegion)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pregion = rectangle_region(fixture, { 10, 20, 110, 70 });

   ::rectangle_type < int > rectangle;

   pregion->get_box(rectangle, fixture.graphics());

   EXPECT_TRUE(pregion->translate(::point_type < int >{ 5, -10 }));

   pregion->get_box(rectangle, fixture.graphics());

   EXPECT_EQ(rectangle, (::rectangle_type < int >{ 15, 10, 115, 60 }));
   EXPECT_TRUE(pregion->contains(::point_type < int >{ 112, 12 }, fixture.graphics()));
   EXPECT_FALSE(pregion->contains(::point_type < int >{ 12, 62 }, fixture.graphics()));

}


TEST(Draw2dGdiplusRegion, KindNoneIsInfiniteAndAnArcIsRefused)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pregion = fixture.make < ::draw2d::region >();

   pregion->m_pitem = ::pointer < ::geometry2d::item >::adopt(new ::geometry2d::item);

   EXPECT_TRUE(pregion->contains(::point_type < int >{ -100000, 100000 }, fixture.graphics()));
   EXPECT_TRUE(pregion->contains(::point_type < int >{ 3, 4 }, fixture.graphics()));

   auto pregionArc = fixture.make < ::draw2d::region >();

   pregionArc->m_pitem = ::pointer < ::geometry2d::arc_item >::adopt(new ::geometry2d::arc_item).get();

   ::rectangle_type < int > rectangle;

   EXPECT_THROW(pregionArc->get_box(rectangle, fixture.graphics()), ::interface_only);

}


TEST(Draw2dGdiplusRegion, EllipseIsBuiltOverTheTruncatedBox)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pregion = fixture.make < ::draw2d::region >();

   pregion->create_ellipse({ 0.9, 0.9, 10.9, 10.9 });

   auto pregionWhole = fixture.make < ::draw2d::region >();

   pregionWhole->create_ellipse({ 0, 0, 10, 10 });

   ::rectangle_type < int > rectangle;

   pregion->get_box(rectangle, fixture.graphics());

   ::rectangle_type < int > rectangleWhole;

   pregionWhole->get_box(rectangleWhole, fixture.graphics());

   EXPECT_EQ(rectangle, rectangleWhole);
   EXPECT_EQ(rectangle.left, 0);
   EXPECT_LE(rectangle.right, 10);
   EXPECT_GE(rectangle.right, 9) << "GDI+ built the ellipse";
   EXPECT_NE(pregion->os_data(), nullptr);

}


TEST(Draw2dGdiplusRegion, StarCentreFollowsTheFillMode)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto polygon = five_pointed_star();

   struct star_case { ::geometry2d::enum_fill_mode efillmode; bool bCentre; };

   const star_case casea[] = { { ::geometry2d::e_fill_mode_alternate, false }, { ::geometry2d::e_fill_mode_winding, true }, { (::geometry2d::enum_fill_mode) 5, true } };

   for (auto & c : casea)
   {

      auto pregion = fixture.make < ::draw2d::region >();

      pregion->create_polygon(polygon, c.efillmode);

      EXPECT_EQ(pregion->contains(::point_type < int >{ 50, 50 }, fixture.graphics()), c.bCentre) << (int) c.efillmode;
      EXPECT_TRUE(pregion->contains(::point_type < int >{ 50, 15 }, fixture.graphics())) << (int) c.efillmode;

   }

}


TEST(Draw2dGdiplusRegion, CombineModes)
{

   ::draw2d_gdiplus_test::fixture fixture;

   struct combine_case { int iMode; bool bOnlyA; bool bBoth; bool bOnlyB; };

   const combine_case casea[] = { { 0, true, true, true }, { 1, true, false, false }, { 2, false, true, false }, { 3, true, true, true } };

   for (auto & c : casea)
   {

      auto pregionA = rectangle_region(fixture, { 0, 0, 20, 20 });

      auto pregionB = rectangle_region(fixture, { 10, 10, 30, 30 });

      auto pregion = fixture.make < ::draw2d::region >();

      pregion->combine(pregionA, pregionB, (::geometry2d::enum_combine) c.iMode);

      EXPECT_EQ(pregion->contains(::point_type < int >{ 5, 5 }, fixture.graphics()), c.bOnlyA) << c.iMode;
      EXPECT_EQ(pregion->contains(::point_type < int >{ 15, 15 }, fixture.graphics()), c.bBoth) << c.iMode;
      EXPECT_EQ(pregion->contains(::point_type < int >{ 25, 25 }, fixture.graphics()), c.bOnlyB) << c.iMode;

   }

   // An operand that is only geometry is combined through a GDI+ region of its item.
   auto pregionGeometry = ::pointer < ::geometry2d::region >::adopt(new ::geometry2d::region());

   pregionGeometry->create_rectangle({ 10, 10, 30, 30 });

   auto pregion = fixture.make < ::draw2d::region >();

   pregion->combine(rectangle_region(fixture, { 0, 0, 20, 20 }), pregionGeometry, ::geometry2d::e_combine_intersection);

   EXPECT_FALSE(pregion->contains(::point_type < int >{ 5, 5 }, fixture.graphics()));
   EXPECT_TRUE(pregion->contains(::point_type < int >{ 15, 15 }, fixture.graphics()));

   // A combination with a missing operand has no native region: an empty box, and its
   // points answered by the geometry (the union holds the first operand's).
   auto pregionMissing = fixture.make < ::draw2d::region >();

   pregionMissing->combine(rectangle_region(fixture, { 0, 0, 20, 20 }), ::pointer < ::geometry2d::region >(), ::geometry2d::e_combine_union);

   ::rectangle_type < int > rectangleMissing{ 1, 2, 3, 4 };

   EXPECT_TRUE(pregionMissing->get_box(rectangleMissing, fixture.graphics()));
   EXPECT_EQ(rectangleMissing, (::rectangle_type < int >{}));
   EXPECT_TRUE(pregionMissing->contains(::point_type < int >{ 5, 5 }, fixture.graphics()));
   EXPECT_EQ(pregionMissing->os_data(), nullptr);

}


TEST(Draw2dGdiplusRegion, ClipRegionReplacesTheClip)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = dynamic_cast < ::draw2d_gdiplus::graphics * >(fixture.graphics());

   pgraphics->intersect_clip(::rectangle_type < double >{ 0, 0, 4, 4 });

   auto pregion = rectangle_region(fixture, { 10, 5, 20, 15 });

   pgraphics->set_clip_region(pregion);

   pgraphics->fill_rectangle(::rectangle_type < double >{ 0, 0, 64, 32 }, ::color::color(0, 0, 0));

   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 100);
   EXPECT_EQ(fixture.alpha(15, 10), 255u);

}
