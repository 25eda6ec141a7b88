#include "../../draw2d/recording_graphics.h"

#include "veru/draw2d/clip_item.h"
#include "veru/user/interaction/redraw.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>


namespace
{


   // Records the rectangles a clip is built of.
   class redraw_clip_graphics :
      public ::draw2d_test::recording_graphics
   {
   public:


      std::vector < ::rectangle_type < double > > m_rectangleaClip;
      int m_iResetClip = 0;
      int m_iUpdateClip = 0;


      bool reset_clip() override { m_iResetClip++; m_rectangleaClip.clear(); return true; }

      bool add_clip_rectangle(const ::rectangle_type < double > & rectangle) override { m_rectangleaClip.push_back(rectangle); return true; }

      bool update_clip() override { m_iUpdateClip++; return true; }


   };


   ::pointer < ::user::redraw > redraw_on(::draw2d::graphics * pgraphics)
   {

      auto predraw = ::pointer < ::user::redraw >::adopt(new ::user::redraw());

      predraw->m_pgraphics = pgraphics;

      return predraw;

   }


} // namespace


TEST(Redraw, ClipIsTheUnionOfTheRectanglesMovedByTheOrigin)
{

   auto pgraphics = ::pointer < redraw_clip_graphics >::adopt(new redraw_clip_graphics());

   auto predraw = redraw_on(pgraphics);

   predraw->m_rectanglea = { { 0, 0, 10, 10 }, { 20, 0, 30, 10 } };

   predraw->apply_clip({ 5, 7 });

   EXPECT_EQ(1, pgraphics->m_iResetClip);
   EXPECT_EQ(1, pgraphics->m_iUpdateClip);
   ASSERT_EQ(2u, pgraphics->m_rectangleaClip.size());
   EXPECT_EQ((::rectangle_type < double > { 5, 7, 15, 17 }), pgraphics->m_rectangleaClip[0]);
   EXPECT_EQ((::rectangle_type < double > { 25, 7, 35, 17 }), pgraphics->m_rectangleaClip[1]);

   // An element far past the ends of the coordinates: the clip stops at them, where nothing
   // shows, rather than wrapping around.
   predraw->apply_clip({ std::numeric_limits < int >::max(), std::numeric_limits < int >::min() });

   ASSERT_EQ(2u, pgraphics->m_rectangleaClip.size());
   EXPECT_EQ((::rectangle_type < double > { std::numeric_limits < int >::max(), std::numeric_limits < int >::min(), std::numeric_limits < int >::max(), std::numeric_limits < int >::min() + 10 }), pgraphics->m_rectangleaClip[0]);

}


TEST(Redraw, AnEmptyRecordLeavesNoClip)
{

   auto pgraphics = ::pointer < redraw_clip_graphics >::adopt(new redraw_clip_graphics());

   auto predraw = redraw_on(pgraphics);

   predraw->apply_clip({ 5, 7 });

   EXPECT_EQ(1, pgraphics->m_iResetClip);
   EXPECT_EQ(0, pgraphics->m_iUpdateClip);
   EXPECT_TRUE(pgraphics->m_rectangleaClip.empty());

}


TEST(Redraw, ARectangleItemIsKindOneAndAPlainItemKindZero)
{

   ::draw2d::clip_rectangle cliprectangle({ 1, 2, 3, 4 });

   ::draw2d::clip_item clipitem;

   EXPECT_EQ(1, (int) cliprectangle.clip_item_kind());
   EXPECT_EQ(0, (int) clipitem.clip_item_kind());

}


// A partial frame's clip: the rectangles asked, cut to the client, those inside another gone,
// many of them painted as their bounds.
TEST(Redraw, APartialFramePaintsTheAskedRectanglesCutToTheClientWithoutThoseInsideAnother)
{

   // Pixels a pixel apart along the top row.
   auto apart = [](int iCount)
   {
      std::vector < ::rectangle_i32 > rectangles;
      for (int i = 0; i < iCount; i++)
      {
         rectangles.push_back({ 2 * i, 0, 2 * i + 1, 1 });
      }
      return rectangles;
   };

   struct case_t { const char * pszName; std::vector < ::rectangle_i32 > asked; ::size_type < int > sizeClient; std::vector < ::rectangle_i32 > painted; };

   const case_t cases[] =
   {
      { "apart", { { 0, 0, 10, 10 }, { 20, 0, 30, 10 } }, { 100, 50 }, { { 0, 0, 10, 10 }, { 20, 0, 30, 10 } } },
      { "inside an earlier one", { { 0, 0, 50, 50 }, { 5, 5, 10, 10 } }, { 100, 50 }, { { 0, 0, 50, 50 } } },
      { "around earlier ones", { { 5, 5, 10, 10 }, { 30, 0, 40, 10 }, { 0, 0, 20, 20 } }, { 100, 50 }, { { 30, 0, 40, 10 }, { 0, 0, 20, 20 } } },
      { "the same twice", { { 1, 2, 3, 4 }, { 1, 2, 3, 4 } }, { 100, 50 }, { { 1, 2, 3, 4 } } },
      { "overlapping", { { 0, 0, 20, 20 }, { 10, 10, 30, 30 } }, { 100, 50 }, { { 0, 0, 20, 20 }, { 10, 10, 30, 30 } } },
      { "past the client", { { -10, 40, 120, 90 } }, { 100, 50 }, { { 0, 40, 100, 50 } } },
      { "outside the client", { { 100, 0, 150, 10 }, { 0, 0, 0, 0 } }, { 100, 50 }, { {} } },
      { "no client size", { { -10, 40, 120, 90 } }, { 0, 0 }, { { -10, 40, 120, 90 } } },
      { "sixteen apart", apart(16), { 100, 50 }, apart(16) },
      { "seventeen apart: their bounds", apart(17), { 100, 50 }, { { 0, 0, 33, 1 } } },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::user::painting_rectangles(c.asked, c.sizeClient), c.painted) << c.pszName;

   }

}
