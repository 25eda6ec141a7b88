#include "recording_graphics.h"
#include "veru/draw2d/path.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/geometry/combine_item.h"
#include "veru/geometry/item_type.h"
#include "veru/geometry/polygon_item.h"
#include "veru/write_text/text_item.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>


namespace
{


   constexpr double g_dPathTestPi = 3.141592653589793;


   // Records the replay, item by item, as the back-end hooks receive it.
   class path_replay_recorder :
      public ::draw2d::path
   {
   public:


      std::vector < int > m_iaReplay;
      int m_iFailAt = -1;


      bool record_replay(int iKind)
      {
         m_iaReplay.push_back(iKind);
         return (int) m_iaReplay.size() - 1 != m_iFailAt;
      }

      bool realize_rectangle(::draw2d::graphics *, const ::rectangle_type < double > &) override { return record_replay(2); }
      bool realize_line(::draw2d::graphics *, const ::line_type < double > &) override { return record_replay(1); }
      bool realize_arc(::draw2d::graphics *, const ::arc_type < double > &) override { return record_replay(4); }
      bool realize_figure_marker(::draw2d::graphics *, ::geometry2d::enum_item eitem) override { return record_replay(eitem); }


   };


   std::vector < int > path_item_kinds(const ::draw2d::path & path)
   {

      std::vector < int > ia;

      for (auto & pitem : path.m_itema)
      {

         ia.push_back(pitem->get_type());

      }

      return ia;

   }


   const ::arc_type < double > & path_arc_at(const ::draw2d::path & path, int i)
   {

      return dynamic_cast < ::geometry2d::arc_item & >(*path.m_itema[i]).m_shape;

   }


   ::pointer < ::draw2d::path > new_test_path()
   {

      return ::pointer < ::draw2d::path >::adopt(new ::draw2d::path);

   }


} // namespace


TEST(Draw2dPath, NewPathIsEmptyAndAnswersNothing)
{

   auto ppath = new_test_path();

   ::rectangle_type < double > rectangle;

   EXPECT_TRUE(ppath->is_empty());
   EXPECT_FALSE(ppath->get_bounding_box(rectangle));
   EXPECT_FALSE(ppath->contains({ 0, 0 }));
   EXPECT_TRUE(ppath->realize(nullptr));
   EXPECT_FALSE(ppath->has_current_point());
   EXPECT_EQ(ppath->get_fill_mode(), 0);

   try
   {
      ppath->get_current_point();
      FAIL() << "no current point";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ(exception.m_estatus, ::error_wrong_state);
      EXPECT_STREQ(exception.m_strMessage.c_str(), "there is no current point");
   }

   // The path itself cannot replay a figure marker: a back-end has to.
   ppath->begin_figure();
   EXPECT_FALSE(ppath->realize(nullptr));

   // Finalising lets every item go.
   ppath->finalize();
   EXPECT_TRUE(ppath->is_empty());

}


TEST(Draw2dPath, ArcGivesItsEndPointsAndTheCurrentPoint)
{

   auto ppath = new_test_path();

   ppath->add_arc({ 0, 0, 100, 50 }, 0.0, g_dPathTestPi / 2.0);

   auto & arc = path_arc_at(*ppath, 0);

   EXPECT_NEAR(arc.pointBegin.x, 100.0, 1e-9);
   EXPECT_NEAR(arc.pointBegin.y, 25.0, 1e-9);
   EXPECT_NEAR(arc.pointEnd.x, 50.0, 1e-9);
   EXPECT_NEAR(arc.pointEnd.y, 50.0, 1e-9);
   EXPECT_DOUBLE_EQ(arc.dEndAngle, g_dPathTestPi / 2.0);
   EXPECT_TRUE(ppath->has_current_point());
   EXPECT_NEAR(ppath->get_current_point().x, 50.0, 1e-9);
   EXPECT_NEAR(ppath->get_current_point().y, 50.0, 1e-9);

   // A rectangle without a positive width or height adds nothing and leaves the current point.
   const double dNaN = std::numeric_limits < double >::quiet_NaN();
   const ::rectangle_type < double > rectangleaEmpty[] = { { 10, 0, 10, 50 }, { 0, 10, 50, 10 }, { dNaN, 0, 10, 50 }, { 0, 0, 10, dNaN } };
   for (auto & rectangle : rectangleaEmpty)
   {
      EXPECT_TRUE(ppath->add_arc(rectangle, 0.0, 1.0));
      EXPECT_EQ(ppath->m_itema.get_count(), 1);
      EXPECT_NEAR(ppath->get_current_point().x, 50.0, 1e-9);
   }

}


TEST(Draw2dPath, LineLeavesTheCurrentPointFlagAsItWas)
{

   auto ppath = new_test_path();

   ppath->add_line({ 1, 2 }, { 3, 4 });

   EXPECT_FALSE(ppath->has_current_point());

   ppath->set_current_point({ 5, 5 });

   ppath->line_to({ 8, 9 });

   auto & line = dynamic_cast < ::geometry2d::line_item & >(*ppath->m_itema[1]).m_shape;

   EXPECT_EQ(line.p1, (::point_type < double >{ 5, 5 }));
   EXPECT_EQ(line.p2, (::point_type < double >{ 8, 9 }));

   ppath->begin_figure();

   EXPECT_FALSE(ppath->has_current_point());

}


TEST(Draw2dPath, RoundRectangleAddsFigureArcsAndEdgesByTheBorderSet)
{

   auto ppath = new_test_path();

   ppath->add_round_rectangle({ 0, 0, 101, 51 }, 10.0);

   EXPECT_EQ(path_item_kinds(*ppath), (std::vector < int >{ 11, 4, 4, 4, 4, 10 }));

   // Top-right, bottom-right, bottom-left, top-left.
   const double daStart[] = { 3.0 * g_dPathTestPi / 2.0, 0.0, g_dPathTestPi / 2.0, g_dPathTestPi };

   const ::rectangle_type < double > rectanglea[] = { { 80, 0, 100, 20 }, { 80, 30, 100, 50 }, { 0, 30, 20, 50 }, { 0, 0, 20, 20 } };

   for (int i = 0; i < 4; i++)
   {

      EXPECT_DOUBLE_EQ(path_arc_at(*ppath, i + 1).dBeginAngle, daStart[i]) << i;
      EXPECT_EQ(path_arc_at(*ppath, i + 1).rectangle, rectanglea[i]) << i;

   }

   struct round_case { double dRadius; ::draw2d::enum_border eborder; std::vector < int > ia; };

   const round_case casea[] =
   {
      { 0.0, ::draw2d::e_border_all, { 2 } },
      { 10.0, ::draw2d::e_border_none, {} },
      // Right side absent: starts at bottom-right with a current point, ends top-right with a line.
      { 10.0, (::draw2d::enum_border) (::draw2d::e_border_left | ::draw2d::e_border_top | ::draw2d::e_border_bottom), { 11, 4, 4, 1, 10 } },
   };

   for (auto & c : casea)
   {

      auto ppathCase = new_test_path();

      ppathCase->add_round_rectangle({ 0, 0, 101, 51 }, c.dRadius, c.eborder);

      EXPECT_EQ(path_item_kinds(*ppathCase), c.ia) << c.dRadius << " " << (int) c.eborder;

   }

   try
   {
      ppath->add_round_rectangle({ 0, 0, 30, 100 }, 16.0);
      FAIL() << "diameter above the width";
   }
   catch (const ::exception & exception)
   {
      EXPECT_STREQ(exception.m_strMessage.c_str(), "diameter of round rect should be greater or equal than any of its dimensions.");
   }

}


TEST(Draw2dPath, RotatedRectangleHasWholeCornerOffsets)
{

   auto ppath = new_test_path();

   ppath->add_rectangle_rotated({ 0, 0, 10, 4 }, 0.0);

   ppath->add_rectangle_rotated({ 0, 0, 10, 4 }, 0.3);

   // Corners 5e9 from the centre, past what an int holds, keep their side of it.
   ppath->add_rectangle_rotated({ 0, 0, 1e10, 4 }, 0.3);

   EXPECT_EQ(path_item_kinds(*ppath), (std::vector < int >{ 2, 6, 6 }));

   const ::point_type < double > pointaCentre[] = { { 5.0, 2.0 }, { 5e9, 2.0 } };

   for (int iItem = 1; iItem <= 2; iItem++)
   {

      auto & polygon = dynamic_cast < ::geometry2d::polygon_item & >(*ppath->m_itema[iItem]).m_polygon;

      ASSERT_EQ(polygon.get_count(), 4);

      const auto & pointCentre = pointaCentre[iItem - 1];

      for (auto & point : polygon)
      {

         EXPECT_DOUBLE_EQ(point.x - pointCentre.x, std::trunc(point.x - pointCentre.x));
         EXPECT_DOUBLE_EQ(point.y - pointCentre.y, std::trunc(point.y - pointCentre.y));

      }

      // The top-left corner stays left of the centre and the top-right one right of it.
      EXPECT_LT(polygon[0].x, pointCentre.x) << iItem;
      EXPECT_GT(polygon[1].x, pointCentre.x) << iItem;

   }

}


TEST(Draw2dPath, FillModeOneCountsOverlapsAsOutside)
{

   auto ppath = new_test_path();

   ppath->add_rectangle({ 0, 0, 20, 20 });

   ppath->add_rectangle({ 10, 10, 30, 30 });

   EXPECT_TRUE(ppath->contains({ 15, 15 }));

   ppath->set_fill_mode(1);

   EXPECT_FALSE(ppath->contains({ 15, 15 }));
   EXPECT_TRUE(ppath->contains({ 5, 5 }));
   EXPECT_TRUE(ppath->contains({ 25, 25 }));
   EXPECT_FALSE(ppath->contains({ 35, 5 }));

   // Without a back-end of its own the path answers the hit test itself.
   EXPECT_FALSE(ppath->contains(nullptr, { 15, 15 }));
   EXPECT_TRUE(ppath->contains(nullptr, { 5, 5 }));

}


// The box starts at the first item, not at the origin.
TEST(Draw2dPath, BoundingBoxStartsFromTheFirstItem)
{

   auto ppath = new_test_path();

   ppath->add_line({ 10, 10 }, { 20, 10 });

   ::rectangle_type < double > rectangle;

   ASSERT_TRUE(ppath->get_bounding_box(rectangle));

   EXPECT_EQ(rectangle, (::rectangle_type < double >{ 10, 10, 20, 10 }));

   ppath->add_text_out({ 30, -5 }, "A", nullptr);

   ASSERT_TRUE(ppath->get_bounding_box(rectangle));

   EXPECT_EQ(rectangle, (::rectangle_type < double >{ 10, -5, 30, 10 }));

}


// Every addition marks a realised path stale, not only arcs and figure markers.
TEST(Draw2dPath, EveryAdditionMarksTheRealisedPathStale)
{

   auto ppath = new_test_path();

   const ::point_type < double > pointa[] = { { 0, 0 }, { 5, 0 }, { 5, 5 } };

   // Every adding operation also answers true.
   std::vector < std::function < bool() > > additiona =
   {
      [&] { return ppath->add_line({ 0, 0 }, { 1, 1 }); },
      [&] { return ppath->line_to({ 2, 2 }); },
      [&] { return ppath->add_rectangle({ 0, 0, 1, 1 }); },
      [&] { return ppath->add_ellipse({ 0, 0, 1, 1 }); },
      [&] { return ppath->add_lines(pointa, 3); },
      [&] { return ppath->add_polygon(pointa, 3); },
      [&] { return ppath->add_rectangle_rotated({ 0, 0, 4, 2 }, 1.0); },
      [&] { return ppath->add_text_out({ 0, 0 }, "x", nullptr); },
      [&] { return ppath->add_draw_text("x", { 0, 0, 9, 9 }, ::e_align_left, ::e_draw_text_none, nullptr); },
      [&] { return ppath->add_capsule({ 0, 0, 20, 5 }); },
      [&] { return ppath->begin_figure(); },
      [&] { return ppath->close_figure(); },
      [&] { return ppath->end_figure(); },
      [&] { ppath->set_fill_mode(1); return true; },
   };

   for (::size_t i = 0; i < additiona.size(); i++)
   {

      ppath->m_baCurrent[0] = true;

      EXPECT_TRUE(additiona[i]()) << i;

      EXPECT_FALSE(ppath->is_current(0)) << i;

   }

   EXPECT_TRUE(ppath->set_current_point({ 1, 1 }));

   // The points are copied by their count, none for a count of 0.
   const ::point_type < double > pointaCopied[] = { { 1, 2 }, { 3, 4 }, { 5, 6 } };

   const ::collection::count caPoints[] = { 0, 1, 3 };

   for (auto cPoints : caPoints)
   {

      ppath->add_lines(pointaCopied, cPoints);

      ppath->add_polygon(pointaCopied, cPoints);

      auto cItems = ppath->m_itema.get_count();

      auto & lines = dynamic_cast < ::geometry2d::lines_item & >(*ppath->m_itema[cItems - 2]).m_shape;

      auto & polygon = dynamic_cast < ::geometry2d::polygon_item & >(*ppath->m_itema[cItems - 1]).m_polygon;

      ASSERT_EQ(lines.get_count(), cPoints);

      ASSERT_EQ(polygon.get_count(), cPoints);

      for (::collection::index i = 0; i < cPoints; i++)
      {

         EXPECT_EQ(lines[i], pointaCopied[i]) << cPoints << " " << i;

         EXPECT_EQ(polygon[i], pointaCopied[i]) << cPoints << " " << i;

      }

   }

}


TEST(Draw2dPath, ArcHitTestFollowsTheEllipseAndTheSweep)
{

   struct arc_hit_case { ::rectangle_type < double > rectangle; double dStart; double dSweep; ::point_type < double > point; bool bInside; };

   const arc_hit_case casea[] =
   {
      // Ellipse 100 x 20: (90, 18) lies outside it (0.64 + 0.64); dividing dy² by rx·ry took it in.
      { { 0, 0, 100, 20 }, 0.0, g_dPathTestPi, { 90, 18 }, false },
      { { 0, 0, 100, 20 }, 0.0, g_dPathTestPi, { 60, 15 }, true },
      { { 0, 0, 100, 20 }, 0.0, g_dPathTestPi, { 50, 2 }, false },
      // Across ±π: from 3π/4 sweeping π/2 takes in the point at angle π.
      { { 0, 0, 100, 100 }, 3.0 * g_dPathTestPi / 4.0, g_dPathTestPi / 2.0, { 10, 50 }, true },
      { { 0, 0, 100, 100 }, 3.0 * g_dPathTestPi / 4.0, g_dPathTestPi / 2.0, { 90, 50 }, false },
      // A negative sweep turns the other way.
      { { 0, 0, 100, 100 }, 0.0, -g_dPathTestPi / 2.0, { 70, 30 }, true },
      { { 0, 0, 100, 100 }, 0.0, -g_dPathTestPi / 2.0, { 70, 70 }, false },
   };

   for (auto & c : casea)
   {

      auto ppath = new_test_path();

      ppath->add_arc(c.rectangle, c.dStart, c.dSweep);

      EXPECT_EQ(ppath->contains(c.point), c.bInside) << c.dStart << " " << c.dSweep << " (" << c.point.x << ", " << c.point.y << ")";

   }

}


// The line hit test measures the distance to the segment, not to the infinite line.
TEST(Draw2dPath, LineHitTestIsTheSegment)
{

   auto ppath = new_test_path();

   ppath->add_line({ 0, 0 }, { 10, 10 });

   EXPECT_TRUE(ppath->contains({ 5, 5 }));
   EXPECT_TRUE(ppath->contains({ 10, 10 }));
   EXPECT_FALSE(ppath->contains({ 20, 20 }));
   EXPECT_FALSE(ppath->contains({ -1, -1 }));
   EXPECT_FALSE(ppath->contains({ 5, 5.01 }));

}


TEST(Draw2dPath, ReplayRunsInOrderAndStopsAtTheFirstFailure)
{

   auto ppath = ::pointer < path_replay_recorder >::adopt(new path_replay_recorder);

   ppath->begin_figure();
   ppath->add_rectangle({ 0, 0, 5, 5 });
   ppath->add_line({ 0, 0 }, { 5, 5 });
   ppath->add_arc({ 0, 0, 5, 5 }, 0, 1);
   ppath->close_figure();
   ppath->end_figure();

   EXPECT_TRUE(ppath->realize(nullptr));
   EXPECT_EQ(ppath->m_iaReplay, (std::vector < int >{ 11, 2, 1, 4, 10, 12 }));

   ppath->m_iaReplay.clear();
   ppath->m_iFailAt = 1;

   EXPECT_FALSE(ppath->realize(nullptr));
   EXPECT_EQ(ppath->m_iaReplay, (std::vector < int >{ 11, 2 }));

   // Hooks the back-end does not supply.
   ppath->add_ellipse({ 0, 0, 1, 1 });
   ppath->m_iFailAt = -1;

   EXPECT_THROW(ppath->realize(nullptr), ::interface_only);

}


// An item a path cannot replay throws the framework's exception, not a bare string.
TEST(Draw2dPath, CombineItemCannotBeRealised)
{

   auto ppath = new_test_path();

   ppath->m_itema.add(::pointer < ::geometry2d::combine_item >::adopt(new ::geometry2d::combine_item).get());

   try
   {
      ppath->realize(nullptr);
      FAIL() << "kind 9 realised";
   }
   catch (const ::exception & exception)
   {
      EXPECT_STREQ(exception.m_strMessage.c_str(), "unexpected simple os graphics matter type");
   }

}


TEST(Draw2dPath, CapsuleIsTwoHalfCirclesAndALine)
{

   auto ppath = new_test_path();

   ppath->add_capsule({ 0, 0, 100, 20 });

   EXPECT_EQ(path_item_kinds(*ppath), (std::vector < int >{ 4, 4, 1 }));
   EXPECT_EQ(path_arc_at(*ppath, 1).rectangle, (::rectangle_type < double >{ 80, 0, 100, 20 }));

   auto & line = dynamic_cast < ::geometry2d::line_item & >(*ppath->m_itema[2]).m_shape;

   EXPECT_EQ(line.p2, (::point_type < double >{ 10, 20 }));

}


TEST(Draw2dPath, TextItemsCopyAndMoveByTheirRun)
{

   auto ppath = new_test_path();

   ppath->add_draw_text("label", { 1.9, -2.7, 30.5, 40.2 }, ::e_align_right, ::e_draw_text_single_line, nullptr);

   auto & item = dynamic_cast < ::write_text::draw_text_item & >(*ppath->m_itema[0]);

   EXPECT_EQ(item.m_shape.m_rectangle, (::rectangle_type < int >{ 1, -2, 30, 40 }));

   item.m_shape.cx = 10;
   item.m_shape.cy = 5;

   item.translate({ 2, 3 });

   EXPECT_TRUE(item.contains({ 12, 8 }));
   EXPECT_FALSE(item.contains({ 13, 8 }));

   ::pointer < ::write_text::draw_text_item > pitemCopy = item.clone();

   ASSERT_TRUE(pitemCopy);
   EXPECT_STREQ(pitemCopy->m_shape.m_strText.c_str(), "label");
   EXPECT_EQ(pitemCopy->m_shape.m_ealign, ::e_align_right);
   EXPECT_EQ(pitemCopy->m_shape.x, 2.0);

}


TEST(Draw2dPath, ContextFillsBeforeItOutlinesAndSetClipStartsFromNoClip)
{

   ::draw2d_test::recording_graphics graphics;

   auto ppath = new_test_path();

   graphics.fill_and_draw_path(ppath);

   graphics.set_clip(ppath);

   std::vector < std::string > stra;

   for (auto & call : graphics.m_calla)
   {

      stra.push_back(call.m_strName.c_str());

   }

   EXPECT_EQ(stra, (std::vector < std::string >{ "fill_path", "draw_path", "reset_clip", "intersect_clip_path" }));

}
