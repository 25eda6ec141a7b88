#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/geometry/combine_item.h"
#include "veru/geometry/item_type.h"
#include "veru/geometry/poly_polygon_item.h"
#include "veru/geometry/poly_polygon_type.h"
#include "veru/geometry/polygon_item.h"
#include "veru/geometry/region.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>


namespace
{


   using region_point = ::point_type < double >;


   ::pointer < ::geometry2d::region > region_new()
   {

      return ::pointer < ::geometry2d::region >::adopt(new ::geometry2d::region);

   }


   ::pointer < ::geometry2d::region > region_rectangle(double left, double top, double right, double bottom)
   {

      auto pregion = region_new();

      pregion->create_rectangle({ left, top, right, bottom });

      return pregion;

   }


   // A poly-polygon with a fill mode it does not know: asking it throws, so a test sees
   // whether a combination asked it at all.
   ::pointer < ::geometry2d::region > region_throwing()
   {

      const region_point pointa[] = { { 0, 0 }, { 10, 0 }, { 10, 10 } };

      const int iaCount[] = { 3 };

      auto pregion = region_new();

      pregion->create_poly_polygon(pointa, iaCount, 1, (::geometry2d::enum_fill_mode) 2);

      return pregion;

   }


   ::rectangle_type < double > region_box(const ::geometry2d::region & region)
   {

      ::rectangle_type < double > rectangle{ -1, -1, -1, -1 };

      EXPECT_TRUE(region.get_bounding_box(rectangle));

      return rectangle;

   }


   // The five-pointed star drawn in one stroke: its outline crosses itself and winds twice
   // around the centre (50, 50).
   const region_point g_pointaRegionStar[] = { { 50, 0 }, { 79, 90 }, { 2, 35 }, { 98, 35 }, { 21, 90 } };


   const ::geometry2d::enum_fill_mode g_efillmodeaRegion[] = { ::geometry2d::e_fill_mode_winding, ::geometry2d::e_fill_mode_alternate };


} // namespace


TEST(Region, AnEmptyRegionContainsNothingAndHasNoBox)
{

   auto pregion = region_new();

   ::rectangle_type < double > rectangle{ 1, 2, 3, 4 };

   EXPECT_FALSE(pregion->contains({ 0, 0 }));

   EXPECT_FALSE(pregion->get_bounding_box(rectangle));

   EXPECT_TRUE(rectangle == (::rectangle_type < double >{ 1, 2, 3, 4 }));

   EXPECT_TRUE(pregion->translate({ 1, 1 }));

   region_point pointLow{ 5, 5 };

   region_point pointHigh{ 6, 6 };

   pregion->expand_bounding_box(pointLow, pointHigh);

   EXPECT_TRUE(pointLow == (region_point{ 5, 5 }) && pointHigh == (region_point{ 6, 6 }));

   EXPECT_EQ(0, pregion->m_iExtra);

   EXPECT_THROW(pregion->clone(), ::interface_only);

}


TEST(Region, RectanglesAndEllipsesTakeTheirOutlineIn)
{

   struct region_shape_case { bool bEllipse; ::rectangle_type < double > rectangle; region_point point; bool bInside; };

   const region_shape_case casea[] =
   {
      { false, { 0, 0, 10, 10 }, { 10, 10 }, true },
      { false, { 0, 0, 10, 10 }, { 0, 0 }, true },
      { false, { 0, 0, 10, 10 }, { 10.0001, 5 }, false },
      { false, { 10, 0, 0, 10 }, { 5, 5 }, false },
      { false, { 0, 10, 10, 0 }, { 5, 5 }, false },
      { true, { 0, 0, 10, 4 }, { 5, 2 }, true },
      { true, { 0, 0, 10, 4 }, { 0, 2 }, true },
      { true, { 0, 0, 10, 4 }, { 5, 4 }, true },
      { true, { 0, 0, 10, 4 }, { 8, 3.9 }, false },
      { true, { 0, 0, 10, 4 }, { 0, 0 }, false },
      { true, { 0, 0, 4, 4 }, { 2, 0 }, true },
      { true, { 0, 0, 4, 4 }, { 3.5, 3.5 }, false },
      { true, { 5, 0, 5, 4 }, { 5, 2 }, false },
      { true, { 0, 3, 10, 3 }, { 5, 3 }, false },
   };

   for (auto & shapecase : casea)
   {

      auto pregion = region_new();

      if (shapecase.bEllipse)
      {

         pregion->create_ellipse(shapecase.rectangle);

      }
      else
      {

         pregion->create_rectangle(shapecase.rectangle);

      }

      EXPECT_EQ(shapecase.bInside, pregion->contains(shapecase.point))
         << (shapecase.bEllipse ? "ellipse " : "rectangle ") << shapecase.rectangle.left << "," << shapecase.rectangle.top << ","
         << shapecase.rectangle.right << "," << shapecase.rectangle.bottom << " point " << shapecase.point.x << "," << shapecase.point.y;

   }

}


TEST(Region, PolygonsDecideByParityUnderBothFillModes)
{

   const region_point pointaSquare[] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };

   struct region_polygon_case { const char * pszName; const region_point * ppoint; int iCount; region_point point; bool bInside; };

   const region_polygon_case casea[] =
   {
      { "square inside", pointaSquare, 4, { 5, 5 }, true },
      { "square right of it", pointaSquare, 4, { 15, 5 }, false },
      { "square left of it", pointaSquare, 4, { -5, 5 }, false },
      { "square above it", pointaSquare, 4, { 5, -1 }, false },
      { "star centre, enclosed twice", g_pointaRegionStar, 5, { 50, 50 }, false },
      { "star tip", g_pointaRegionStar, 5, { 50, 10 }, true },
      { "no points", pointaSquare, 0, { 5, 5 }, false },
   };

   for (auto efillmode : g_efillmodeaRegion)
   {

      for (auto & polygoncase : casea)
      {

         auto pregion = region_new();

         pregion->create_polygon(polygoncase.ppoint, polygoncase.iCount, efillmode);

         EXPECT_EQ(polygoncase.bInside, pregion->contains(polygoncase.point)) << polygoncase.pszName << ", fill mode " << efillmode;

      }

   }

}


TEST(Region, EveryPolygonFormGivesTheSameShape)
{

   const region_point pointaDouble[] = { { 10, 0 }, { 5, 5 }, { 0, 10 }, { 0, 0 } };

   const ::point_type < int > pointaInt[] = { { 10, 0 }, { 5, 5 }, { 0, 10 }, { 0, 0 } };

   ::polygon_type < double > polygon;

   polygon.append(pointaDouble, 4);

   const std::function < void(::geometry2d::region &, ::geometry2d::enum_fill_mode) > functiona[] =
   {
      [&](auto & region, auto efillmode) { region.create_polygon(pointaDouble, 4, efillmode); },
      [&](auto & region, auto efillmode) { region.create_polygon(pointaInt, 4, efillmode); },
      [&](auto & region, auto efillmode) { region.create_polygon(polygon, efillmode); },
   };

   // A single polygon takes any fill mode other than winding as alternate.
   const ::geometry2d::enum_fill_mode efillmodea[] = { ::geometry2d::e_fill_mode_winding, ::geometry2d::e_fill_mode_alternate, (::geometry2d::enum_fill_mode) 2 };

   for (auto & function : functiona)
   {

      for (auto efillmode : efillmodea)
      {

         auto pregion = region_new();

         function(*pregion, efillmode);

         auto pitem = dynamic_cast < ::geometry2d::polygon_item * >(pregion->m_pitem.get());

         ASSERT_NE(nullptr, pitem);

         EXPECT_EQ(::geometry2d::e_item_polygon, pitem->get_type());

         EXPECT_EQ(efillmode, pitem->m_efillmode);

         ASSERT_EQ(4, pitem->m_polygon.get_count());

         EXPECT_TRUE(pitem->m_polygon[1] == (region_point{ 5, 5 }));

         EXPECT_TRUE(pregion->contains({ 2, 2 })) << "fill mode " << efillmode;

         EXPECT_FALSE(pregion->contains({ 8, 8 })) << "fill mode " << efillmode;

         EXPECT_TRUE(region_box(*pregion) == (::rectangle_type < double >{ 0, 0, 10, 10 }));

      }

   }

}


TEST(Region, PolyPolygonsReadTheirPointsStraightThrough)
{

   // A triangle, then a square well apart from it.
   const region_point pointaDouble[] = { { 0, 0 }, { 4, 0 }, { 0, 4 }, { 20, 20 }, { 30, 20 }, { 30, 30 }, { 20, 30 } };

   const ::point_type < int > pointaInt[] = { { 0, 0 }, { 4, 0 }, { 0, 4 }, { 20, 20 }, { 30, 20 }, { 30, 30 }, { 20, 30 } };

   const int iaCount[] = { 3, 4 };

   for (auto efillmode : g_efillmodeaRegion)
   {

      for (bool bInt : { false, true })
      {

         auto pregion = region_new();

         if (bInt)
         {

            pregion->create_poly_polygon(pointaInt, iaCount, 2, efillmode);

         }
         else
         {

            pregion->create_poly_polygon(pointaDouble, iaCount, 2, efillmode);

         }

         auto pitem = dynamic_cast < ::geometry2d::poly_polygon_item * >(pregion->m_pitem.get());

         ASSERT_NE(nullptr, pitem);

         EXPECT_EQ(::geometry2d::e_item_none, pitem->get_type());

         ASSERT_EQ(2, pitem->m_polypolygon.get_count());

         EXPECT_EQ(3, pitem->m_polypolygon[0]->get_count());

         ASSERT_EQ(4, pitem->m_polypolygon[1]->get_count());

         EXPECT_TRUE(pitem->m_polypolygon[1]->first() == (region_point{ 20, 20 }));

         const std::pair < region_point, bool > casea[] = { { { 1, 1 }, true }, { { 25, 25 }, true }, { { 10, 10 }, false }, { { 3, 3 }, false } };

         for (auto & [point, bInside] : casea)
         {

            EXPECT_EQ(bInside, pregion->contains(point)) << point.x << "," << point.y << (bInt ? " int" : " double") << ", fill mode " << efillmode;

         }

         EXPECT_TRUE(region_box(*pregion) == (::rectangle_type < double >{ 0, 0, 30, 30 }));

      }

   }

}


TEST(Region, APolyPolygonSharesTheCallersPolygons)
{

   const region_point pointaSquare[] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };

   ::poly_polygon_type < double > polypolygon;

   auto ppolygon = ::pointer < ::polygon_type < double > >::adopt(new ::polygon_type < double >);

   ppolygon->append(pointaSquare, 4);

   polypolygon.add(ppolygon);

   auto pregion = region_new();

   pregion->create_poly_polygon(polypolygon, ::geometry2d::e_fill_mode_winding);

   // The caller makes the square twice as tall; the region sees it.
   ppolygon->element_at(2).y = 20;

   ppolygon->element_at(3).y = 20;

   EXPECT_TRUE(pregion->contains({ 5, 12 }));

   EXPECT_TRUE(pregion->translate({ 3, -2 }));

   EXPECT_TRUE(ppolygon->first() == (region_point{ 3, -2 }));

   EXPECT_TRUE(region_box(*pregion) == (::rectangle_type < double >{ 3, -2, 13, 18 }));

   auto pclone = ::pointer < ::geometry2d::poly_polygon_item >(pregion->m_pitem->clone());

   ASSERT_TRUE(pclone);

   EXPECT_EQ(ppolygon.get(), pclone->m_polypolygon[0].get());

   EXPECT_EQ(::geometry2d::e_fill_mode_winding, pclone->m_efillmode);

}


TEST(Region, APolyPolygonRefusesAnUnknownFillModeOnlyWhenItHasPolygons)
{

   EXPECT_THROW(
      {
         try
         {

            region_throwing()->contains({ 5, 5 });

         }
         catch (const ::exception & exception)
         {

            EXPECT_STREQ("poly_polygon_item::contains not expected fill mode", exception.m_strMessage.c_str());

            throw;

         }
      }, ::exception);

   auto pregion = region_new();

   pregion->create_poly_polygon((const region_point *) nullptr, nullptr, 0, (::geometry2d::enum_fill_mode) 2);

   EXPECT_FALSE(pregion->contains({ 5, 5 }));

}


TEST(Region, CombinationsAnswerBySetOperation)
{

   // A covers x 0 to 10, B covers x 5 to 15, both y 0 to 10.
   auto pregionA = region_rectangle(0, 0, 10, 10);

   auto pregionB = region_rectangle(5, 0, 15, 10);

   const region_point pointOnlyA{ 2, 5 }, pointBoth{ 7, 5 }, pointOnlyB{ 12, 5 }, pointNeither{ 20, 5 };

   struct region_combine_case { int iMode; bool bOnlyA; bool bBoth; bool bOnlyB; };

   const region_combine_case casea[] =
   {
      { ::geometry2d::e_combine_union, true, true, true },
      { ::geometry2d::e_combine_difference, true, false, false },
      { ::geometry2d::e_combine_intersection, false, true, false },
      { ::geometry2d::e_combine_exclusive_or, true, false, true },
      { 7, false, false, false },
      { -1, false, false, false },
   };

   for (auto & combinecase : casea)
   {

      auto pregion = region_new();

      pregion->combine(pregionA, pregionB, (::geometry2d::enum_combine) combinecase.iMode);

      EXPECT_EQ(combinecase.bOnlyA, pregion->contains(pointOnlyA)) << "mode " << combinecase.iMode;

      EXPECT_EQ(combinecase.bBoth, pregion->contains(pointBoth)) << "mode " << combinecase.iMode;

      EXPECT_EQ(combinecase.bOnlyB, pregion->contains(pointOnlyB)) << "mode " << combinecase.iMode;

      EXPECT_FALSE(pregion->contains(pointNeither)) << "mode " << combinecase.iMode;

      EXPECT_TRUE(region_box(*pregion) == (::rectangle_type < double >{ 0, 0, 15, 10 }));

   }

   auto pregionSelf = region_new();

   pregionSelf->combine(pregionA, pregionA, ::geometry2d::e_combine_difference);

   EXPECT_FALSE(pregionSelf->contains(pointOnlyA));

   EXPECT_FALSE(pregionSelf->contains(pointBoth));

}


// A region may be an operand of its own combination: it stands for its shape before it, as the
// first operand and as the second.
TEST(Region, ARegionCombinedWithItselfTakesItsShapeBefore)
{

   const region_point pointOnlyA{ 2, 5 }, pointBoth{ 7, 5 }, pointOnlyB{ 12, 5 };

   auto pregionA = region_rectangle(0, 0, 10, 10);

   pregionA->combine(pregionA, region_rectangle(5, 0, 15, 10), ::geometry2d::e_combine_union);

   EXPECT_TRUE(pregionA->contains(pointOnlyA));

   EXPECT_TRUE(pregionA->contains(pointOnlyB));

   EXPECT_TRUE(region_box(*pregionA) == (::rectangle_type < double >{ 0, 0, 15, 10 }));

   auto pregionB = region_rectangle(0, 0, 10, 10);

   pregionB->combine(region_rectangle(5, 0, 15, 10), pregionB, ::geometry2d::e_combine_difference);

   EXPECT_FALSE(pregionB->contains(pointOnlyA));

   EXPECT_FALSE(pregionB->contains(pointBoth));

   EXPECT_TRUE(pregionB->contains(pointOnlyB));

   pregionB->translate({ 100, 0 });

   EXPECT_TRUE(pregionB->contains({ 112, 5 })) << "the shape before moves with the combination";

   EXPECT_FALSE(pregionB->contains({ 107, 5 }));

}


TEST(Region, CombinationsAskTheSecondRegionOnlyWhenNeeded)
{

   // One side throws when asked, so each case shows which sides the mode asked.
   struct region_order_case { int iMode; bool bThrowerFirst; bool bOtherContains; bool bThrows; };

   const region_order_case casea[] =
   {
      { ::geometry2d::e_combine_union, true, true, true },
      { ::geometry2d::e_combine_union, false, true, false },
      { ::geometry2d::e_combine_union, false, false, true },
      { ::geometry2d::e_combine_difference, true, true, false },
      { ::geometry2d::e_combine_difference, true, false, true },
      { ::geometry2d::e_combine_difference, false, true, true },
      { ::geometry2d::e_combine_intersection, true, false, true },
      { ::geometry2d::e_combine_intersection, false, false, false },
      { ::geometry2d::e_combine_intersection, false, true, true },
      { ::geometry2d::e_combine_exclusive_or, true, true, true },
      { ::geometry2d::e_combine_exclusive_or, false, true, true },
      { 7, true, true, false },
   };

   const region_point point{ 5, 5 };

   for (auto & ordercase : casea)
   {

      auto pregionThrower = region_throwing();

      auto pregionOther = ordercase.bOtherContains ? region_rectangle(0, 0, 10, 10) : region_rectangle(20, 20, 30, 30);

      auto pregion = region_new();

      if (ordercase.bThrowerFirst)
      {

         pregion->combine(pregionThrower, pregionOther, (::geometry2d::enum_combine) ordercase.iMode);

      }
      else
      {

         pregion->combine(pregionOther, pregionThrower, (::geometry2d::enum_combine) ordercase.iMode);

      }

      bool bThrew = false;

      try
      {

         pregion->contains(point);

      }
      catch (const ::exception &)
      {

         bThrew = true;

      }

      EXPECT_EQ(ordercase.bThrows, bThrew) << "mode " << ordercase.iMode << (ordercase.bThrowerFirst ? ", thrower first" : ", thrower second")
         << (ordercase.bOtherContains ? ", other contains" : ", other does not");

   }

}


TEST(Region, BoundingBoxesTakeInEveryPoint)
{

   auto pregionNegative = region_rectangle(-20, -20, -10, -10);

   EXPECT_TRUE(region_box(*pregionNegative) == (::rectangle_type < double >{ -20, -20, -10, -10 }));

   const region_point pointaDiagonal[] = { { 10, 0 }, { 5, 5 }, { 0, 10 } };

   auto pregionDiagonal = region_new();

   pregionDiagonal->create_polygon(pointaDiagonal, 3, ::geometry2d::e_fill_mode_winding);

   EXPECT_TRUE(region_box(*pregionDiagonal) == (::rectangle_type < double >{ 0, 0, 10, 10 }));

   auto pregionEllipse = region_new();

   pregionEllipse->create_ellipse({ 1, 2, 3, 4 });

   EXPECT_TRUE(region_box(*pregionEllipse) == (::rectangle_type < double >{ 1, 2, 3, 4 }));

   auto pregionStar = region_new();

   pregionStar->create_polygon(g_pointaRegionStar, 5, ::geometry2d::e_fill_mode_alternate);

   EXPECT_TRUE(region_box(*pregionStar) == (::rectangle_type < double >{ 2, 0, 98, 90 }));

   // An empty region adds nothing to a combination's box.
   auto pregionCombined = region_new();

   pregionCombined->combine(pregionNegative, region_new(), ::geometry2d::e_combine_union);

   EXPECT_TRUE(region_box(*pregionCombined) == (::rectangle_type < double >{ -20, -20, -10, -10 }));

}


TEST(Region, TranslationMovesEveryShape)
{

   const region_point pointOffset{ 3, -2 };

   auto pregionRectangle = region_rectangle(0, 0, 10, 10);

   EXPECT_TRUE(pregionRectangle->translate(pointOffset));

   EXPECT_TRUE(region_box(*pregionRectangle) == (::rectangle_type < double >{ 3, -2, 13, 8 }));

   EXPECT_TRUE(pregionRectangle->contains({ 13, 8 }));

   EXPECT_FALSE(pregionRectangle->contains({ 1, 1 }));

   auto pregionEllipse = region_new();

   pregionEllipse->create_ellipse({ 0, 0, 10, 4 });

   pregionEllipse->translate(pointOffset);

   EXPECT_TRUE(region_box(*pregionEllipse) == (::rectangle_type < double >{ 3, -2, 13, 2 }));

   auto pregionPolygon = region_new();

   pregionPolygon->create_polygon(g_pointaRegionStar, 5, ::geometry2d::e_fill_mode_winding);

   pregionPolygon->translate(pointOffset);

   EXPECT_TRUE(region_box(*pregionPolygon) == (::rectangle_type < double >{ 5, -2, 101, 88 }));

   // A combination moves the regions it shares with the caller.
   auto pregionA = region_rectangle(0, 0, 1, 1);

   auto pregionB = region_rectangle(5, 5, 6, 6);

   auto pregionCombined = region_new();

   pregionCombined->combine(pregionA, pregionB, ::geometry2d::e_combine_union);

   pregionCombined->translate(pointOffset);

   EXPECT_TRUE(region_box(*pregionA) == (::rectangle_type < double >{ 3, -2, 4, -1 }));

   EXPECT_TRUE(region_box(*pregionCombined) == (::rectangle_type < double >{ 3, -2, 9, 4 }));

}


TEST(Region, OnlySomeCreatingFormsRunTheDestroyStepFirst)
{

   const region_point pointaDouble[] = { { 0, 0 }, { 1, 0 }, { 0, 1 } };

   const ::point_type < int > pointaInt[] = { { 0, 0 }, { 1, 0 }, { 0, 1 } };

   const int iaCount[] = { 3 };

   ::polygon_type < double > polygon;

   polygon.append(pointaDouble, 3);

   ::poly_polygon_type < double > polypolygon;

   auto pregionOther = region_new();

   struct region_create_case { const char * pszName; std::function < bool(::geometry2d::region &) > function; bool bFinalizes; };

   const region_create_case casea[] =
   {
      { "rectangle", [](auto & region) { return region.create_rectangle({ 0, 0, 1, 1 }); }, true },
      { "ellipse", [](auto & region) { return region.create_ellipse({ 0, 0, 1, 1 }); }, true },
      { "polygon object", [&](auto & region) { return region.create_polygon(polygon, ::geometry2d::e_fill_mode_winding); }, true },
      { "double polygon", [&](auto & region) { return region.create_polygon(pointaDouble, 3, ::geometry2d::e_fill_mode_winding); }, true },
      { "int polygon", [&](auto & region) { return region.create_polygon(pointaInt, 3, ::geometry2d::e_fill_mode_winding); }, false },
      { "poly-polygon object", [&](auto & region) { return region.create_poly_polygon(polypolygon, ::geometry2d::e_fill_mode_winding); }, false },
      { "int poly-polygon", [&](auto & region) { return region.create_poly_polygon(pointaInt, iaCount, 1, ::geometry2d::e_fill_mode_winding); }, false },
      { "double poly-polygon", [&](auto & region) { return region.create_poly_polygon(pointaDouble, iaCount, 1, ::geometry2d::e_fill_mode_winding); }, false },
      { "combine", [&](auto & region) { return region.combine(pregionOther, pregionOther, ::geometry2d::e_combine_union); }, false },
   };

   for (auto & createcase : casea)
   {

      auto pregionFresh = region_new();

      EXPECT_TRUE(createcase.function(*pregionFresh)) << createcase.pszName;

      EXPECT_FALSE(pregionFresh->has_flag(::e_flag_finalized)) << createcase.pszName << " on an empty region";

      ASSERT_TRUE(pregionFresh->m_pitem) << createcase.pszName;

      auto pregionHolding = region_rectangle(0, 0, 1, 1);

      auto pitemOld = pregionHolding->m_pitem;

      EXPECT_TRUE(createcase.function(*pregionHolding)) << createcase.pszName;

      EXPECT_EQ(createcase.bFinalizes, pregionHolding->has_flag(::e_flag_finalized)) << createcase.pszName;

      EXPECT_NE(pitemOld.get(), pregionHolding->m_pitem.get()) << createcase.pszName;

      EXPECT_EQ(1, pitemOld->m_countReference) << createcase.pszName << ": the old item is let go";

   }

}

