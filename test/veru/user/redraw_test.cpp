#include "../draw2d/recording_graphics.h"

#include "veru/draw2d/clip_item.h"
#include "veru/user/redraw.h"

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
