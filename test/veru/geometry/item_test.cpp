#include "veru/exception/interface_only.h"
#include "veru/geometry/combine_item.h"
#include "veru/geometry/figure_item.h"
#include "veru/geometry/item_type.h"
#include "veru/geometry/poly_polygon_item.h"
#include "veru/geometry/polygon_item.h"
#include "veru/geometry/region.h"

#include <gtest/gtest.h>


namespace
{


   template < typename ITEM >
   ::pointer < ITEM > geometry_item_new()
   {

      return ::pointer < ITEM >::adopt(new ITEM);

   }


   template < typename ITEM >
   ::pointer < ITEM > geometry_item_clone(ITEM & item)
   {

      ::pointer < ITEM > pitem = item.clone();

      EXPECT_TRUE(pitem);

      EXPECT_NE(&item, pitem.get());

      return pitem;

   }


} // namespace


TEST(GeometryItem, EveryKindAnswersItsTypeNumber)
{

   struct geometry_item_case { ::pointer < ::geometry2d::item > pitem; int iType; };

   const geometry_item_case casea[] =
   {
      { geometry_item_new < ::geometry2d::item >(), 0 },
      { geometry_item_new < ::geometry2d::item_type < ::rectangle_type < double >, 2 > >(), 2 },
      { geometry_item_new < ::geometry2d::item_type < ::ellipse_type < double >, 3 > >(), 3 },
      { geometry_item_new < ::geometry2d::polygon_item >(), 6 },
      { geometry_item_new < ::geometry2d::combine_item >(), 9 },
      { geometry_item_new < ::geometry2d::close_figure_item >(), 10 },
      { geometry_item_new < ::geometry2d::begin_figure_item >(), 11 },
      { geometry_item_new < ::geometry2d::end_figure_item >(), 12 },
      { geometry_item_new < ::geometry2d::poly_polygon_item >(), 0 },
   };

   for (auto & itemcase : casea)
   {

      EXPECT_EQ(itemcase.iType, itemcase.pitem->get_type());

   }

}


TEST(GeometryItem, FigureMarkersHaveNoShape)
{

   const ::pointer < ::geometry2d::item > pitema[] =
   {
      geometry_item_new < ::geometry2d::item >(),
      geometry_item_new < ::geometry2d::close_figure_item >(),
      geometry_item_new < ::geometry2d::begin_figure_item >(),
      geometry_item_new < ::geometry2d::end_figure_item >(),
   };

   for (auto & pitem : pitema)
   {

      pitem->translate({ 1, 1 });

      EXPECT_FALSE(pitem->contains({ 0, 0 })) << pitem->get_type();

      ::point_type < double > pointLow{ 5, 5 };

      ::point_type < double > pointHigh{ 5, 5 };

      pitem->expand_bounding_box(pointLow, pointHigh);

      EXPECT_TRUE(pointLow == (::point_type < double >{ 5, 5 }) && pointHigh == (::point_type < double >{ 5, 5 })) << pitem->get_type();

   }

   EXPECT_THROW(pitema[0]->clone(), ::interface_only);

   for (int i = 1; i < 4; i++)
   {

      ::pointer < ::geometry2d::item > pitemClone = pitema[i]->clone();

      ASSERT_TRUE(pitemClone);

      EXPECT_EQ(pitema[i]->get_type(), pitemClone->get_type());

      EXPECT_NE(pitema[i].get(), pitemClone.get());

   }

}


TEST(GeometryItem, ShapeClonesAreIndependentCopies)
{

   auto pellipse = geometry_item_new < ::geometry2d::ellipse_item >();

   pellipse->m_shape = { { 1, 2, 3, 4 } };

   auto pellipseClone = geometry_item_clone(*pellipse);

   EXPECT_TRUE(pellipseClone->m_shape == pellipse->m_shape);

   pellipseClone->translate({ 10, 10 });

   EXPECT_EQ(1, pellipse->m_shape.left);

   auto ppolygon = geometry_item_new < ::geometry2d::polygon_item >();

   ppolygon->m_polygon.add({ 1, 1 });

   ppolygon->m_polygon.add({ 2, 3 });

   ppolygon->m_efillmode = ::geometry2d::e_fill_mode_alternate;

   auto ppolygonClone = geometry_item_clone(*ppolygon);

   EXPECT_EQ(::geometry2d::e_fill_mode_alternate, ppolygonClone->m_efillmode);

   ASSERT_EQ(2, ppolygonClone->m_polygon.get_count());

   EXPECT_TRUE(ppolygonClone->m_polygon[1] == (::point_type < double >{ 2, 3 }));

   EXPECT_EQ(1, ppolygonClone->m_polygon.m_countReference);

   ppolygonClone->translate({ 1, 0 });

   EXPECT_EQ(2, ppolygon->m_polygon[1].x);

}


TEST(GeometryItem, ACombinationCannotBeCopied)
{

   auto pregion = ::pointer < ::geometry2d::region >::adopt(new ::geometry2d::region);

   pregion->create_rectangle({ 0, 0, 1, 1 });

   auto pitem = geometry_item_new < ::geometry2d::combine_item >();

   pitem->m_pregion1 = pregion;

   pitem->m_pregion2 = pregion;

   EXPECT_THROW(pitem->clone(), ::interface_only);

   EXPECT_EQ(3, pregion->m_countReference);

}
