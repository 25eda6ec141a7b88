#include "../../draw2d/recording_graphics.h"

#include "veru/draw2d/clip_item.h"
#include "veru/user/interaction/redraw.h"

#include <gtest/gtest.h>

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
// and past eight the nearest joined, never the window between those far apart.
TEST(Redraw, APartialFramePaintsTheAskedRectanglesCutToTheClientWithoutThoseInsideAnother)
{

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
      { "eight apart", { { 0, 0, 1, 1 }, { 2, 0, 3, 1 }, { 4, 0, 5, 1 }, { 6, 0, 7, 1 }, { 8, 0, 9, 1 }, { 10, 0, 11, 1 }, { 12, 0, 13, 1 }, { 14, 0, 15, 1 } }, { 100, 50 }, { { 0, 0, 1, 1 }, { 2, 0, 3, 1 }, { 4, 0, 5, 1 }, { 6, 0, 7, 1 }, { 8, 0, 9, 1 }, { 10, 0, 11, 1 }, { 12, 0, 13, 1 }, { 14, 0, 15, 1 } } },
      { "nine apart: the nearest two joined", { { 0, 0, 1, 1 }, { 2, 0, 3, 1 }, { 4, 0, 5, 1 }, { 6, 0, 7, 1 }, { 8, 0, 9, 1 }, { 10, 0, 11, 1 }, { 12, 0, 13, 1 }, { 14, 0, 15, 1 }, { 16, 5, 17, 9 } }, { 100, 50 },
         { { 4, 0, 5, 1 }, { 6, 0, 7, 1 }, { 8, 0, 9, 1 }, { 10, 0, 11, 1 }, { 12, 0, 13, 1 }, { 14, 0, 15, 1 }, { 16, 5, 17, 9 }, { 0, 0, 3, 1 } } },
      { "ten in two columns far apart: joined within a column", { { 0, 0, 10, 10 }, { 0, 20, 10, 30 }, { 0, 40, 10, 50 }, { 0, 60, 10, 70 }, { 0, 80, 10, 90 },
         { 990, 0, 1000, 10 }, { 990, 20, 1000, 30 }, { 990, 40, 1000, 50 }, { 990, 60, 1000, 70 }, { 990, 80, 1000, 90 } }, { 1000, 100 },
         { { 0, 80, 10, 90 }, { 990, 0, 1000, 10 }, { 990, 20, 1000, 30 }, { 990, 40, 1000, 50 }, { 990, 60, 1000, 70 }, { 990, 80, 1000, 90 }, { 0, 0, 10, 30 }, { 0, 40, 10, 70 } } },
      { "joined bounds take in those inside them", { { 0, 0, 20, 10 }, { 0, 0, 10, 20 }, { 12, 12, 18, 18 }, { 100, 0, 101, 1 }, { 250, 40, 251, 41 }, { 400, 0, 401, 1 }, { 550, 40, 551, 41 }, { 700, 0, 701, 1 }, { 850, 40, 851, 41 } }, { 1000, 50 },
         { { 100, 0, 101, 1 }, { 250, 40, 251, 41 }, { 400, 0, 401, 1 }, { 550, 40, 551, 41 }, { 700, 0, 701, 1 }, { 850, 40, 851, 41 }, { 0, 0, 20, 20 } } },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::user::painting_rectangles(c.asked, c.sizeClient), c.painted) << c.pszName;

   }

}
