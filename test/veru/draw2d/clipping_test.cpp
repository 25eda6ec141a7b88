#include "recording_graphics.h"
#include "veru/collection/pointer_array.h"
#include "veru/draw2d/clip_item.h"
#include "veru/draw2d/region.h"
#include "veru/draw2d/save_context.h"
#include "veru/geometry/item_type.h"

#include <gtest/gtest.h>


namespace
{


   // Records the clip hooks the base calls.
   class clip_recording_graphics :
      public ::draw2d_test::recording_graphics
   {
   public:


      std::vector < ::string > m_straHooks;


      bool add_clip_rectangle(const ::rectangle_type < double > & rectangle) override { m_straHooks.push_back("rectangle"); return true; }
      bool add_clip_ellipse(const ::ellipse_type < double > & ellipse) override { m_straHooks.push_back("ellipse"); return true; }
      bool add_clip_polygon(const ::polygon_type < double > & polygon) override { m_straHooks.push_back("polygon"); return true; }
      bool update_clip() override { m_straHooks.push_back("update"); return true; }

      using ::draw2d::graphics::intersect_clip;


   };


} // namespace


TEST(Draw2dSaveContext, RestoresCoordinatesAndNothingWithoutAContext)
{
   ::draw2d::save_context savecontextNull(nullptr);
   EXPECT_EQ(savecontextNull.restore(), 0);
   ::draw2d_test::recording_graphics graphics;
   graphics.set_origin(3.0, 4.0);
   {
      ::draw2d::save_context savecontext(&graphics);
      graphics.set_origin(10.0, 10.0);
      graphics.scale(1.0, 2.0);
      graphics.append(::geometry2d::matrix::translation(5.0, 0.0));
   }
   EXPECT_EQ(graphics.get_origin(), (::point_type < double >{ 3.0, 4.0 }));
   EXPECT_EQ(graphics.get_scale(), (::size_type < double >{ 1.0, 1.0 }));
   double x = 0.0, y = 0.0;
   graphics.m_matrixaOs.back().transform(x, y);
   EXPECT_DOUBLE_EQ(x, 3.0) << "the back-end got the restored transform";
   EXPECT_DOUBLE_EQ(y, 4.0);
}


TEST(Draw2dClipping, GeometryItemsByKind)
{
   clip_recording_graphics graphics;
   EXPECT_FALSE(graphics.intersect_clip((::geometry2d::item *) nullptr));
   auto plines = ::pointer < ::geometry2d::item >::adopt(new ::geometry2d::lines_item());
   EXPECT_FALSE(graphics.intersect_clip(plines.get())) << "kind 5";
   auto pnone = ::pointer < ::geometry2d::item >::adopt(new ::geometry2d::item());
   EXPECT_TRUE(graphics.intersect_clip(pnone.get()));
   EXPECT_TRUE(graphics.m_straHooks.empty());
   auto prectangle = ::pointer < ::geometry2d::rectangle_item >::adopt(new ::geometry2d::rectangle_item());
   EXPECT_TRUE(graphics.intersect_clip((::geometry2d::item *) prectangle.get()));
   ASSERT_EQ(graphics.m_straHooks.size(), 1u);
   EXPECT_EQ(graphics.m_straHooks[0], "rectangle");
}


TEST(Draw2dClipping, ListsAddEveryItemThenUpdate)
{
   clip_recording_graphics graphics;
   ::pointer_array < ::draw2d::clip_item > clipitema;
   clipitema.add(::pointer < ::draw2d::clip_item >::adopt(new ::draw2d::clip_rectangle(::rectangle_type < int >{ 1, 2, 3, 4 })));
   clipitema.add(::pointer < ::draw2d::clip_item >::adopt(new ::draw2d::clip_ellipse()));
   clipitema.add(::pointer < ::draw2d::clip_item >::adopt(new ::draw2d::clip_polygon()));
   clipitema.add(::pointer < ::draw2d::clip_item >::adopt(new ::draw2d::clip_item()));
   EXPECT_TRUE(graphics.intersect_clip(clipitema));
   const std::vector < ::string > expected = { "rectangle", "ellipse", "polygon", "update" };
   EXPECT_EQ(graphics.m_straHooks, expected);
   graphics.m_straHooks.clear();
   EXPECT_FALSE(graphics.update_clip_if(false));
   EXPECT_TRUE(graphics.m_straHooks.empty());
   EXPECT_TRUE(graphics.update_clip_if(true));
   EXPECT_TRUE(graphics.add_clip_item(clipitema[0])) << "the hook's answer";
   graphics.m_straHooks.clear();
   // Each single shape: its hook, then the update, whose answer is the call's.
   EXPECT_TRUE(graphics.intersect_clip(::polygon_type < double >()));
   EXPECT_TRUE(graphics.intersect_clip(::ellipse_type < double >()));
   EXPECT_TRUE(graphics.intersect_clip(::rectangle_type < double >{ 0.0, 0.0, 1.0, 1.0 }));
   const std::vector < ::string > expectedShapes = { "polygon", "update", "ellipse", "update", "rectangle", "update" };
   EXPECT_EQ(graphics.m_straHooks, expectedShapes);
   graphics.m_straHooks.clear();
   ::pointer_array < ::pointer_array < ::draw2d::clip_item > > clipitemaa;
   for (int i = 0; i < 2; i++)
   {
      auto pclipitema = ::pointer < ::pointer_array < ::draw2d::clip_item > >::adopt(new ::pointer_array < ::draw2d::clip_item >());
      pclipitema->add(::pointer < ::draw2d::clip_item >::adopt(new ::draw2d::clip_ellipse()));
      clipitemaa.add(pclipitema);
   }
   graphics.intersect_clip(clipitemaa);
   const std::vector < ::string > expectedLists = { "ellipse", "update", "ellipse", "update" };
   EXPECT_EQ(graphics.m_straHooks, expectedLists) << "each list in turn";
}


TEST(Draw2dClipping, GeometryRegionBecomesADrawingRegionOnce)
{
   ::draw2d_test::fixture fixture;
   fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::region, ::draw2d::region >();
   auto pregionGeometry = ::pointer < ::geometry2d::region >::adopt(new ::geometry2d::region());
   pregionGeometry->create_rectangle({ 0, 0, 10, 10 });
   auto pitem = pregionGeometry->m_pitem.get();
   ::pointer < ::geometry2d::region > pregion = pregionGeometry;
   auto pregionDrawing = fixture.m_pgraphics->defer_create_region(pregion);
   ASSERT_NE(pregionDrawing, nullptr);
   EXPECT_EQ(pregion.get(), (::geometry2d::region *) pregionDrawing);
   EXPECT_EQ(pregionDrawing->m_pitem.get(), pitem) << "the same geometry";
   EXPECT_EQ(fixture.m_pgraphics->defer_create_region(pregion), pregionDrawing) << "a drawing region stays";
}
