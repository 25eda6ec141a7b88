#include "veru/write_text/font_list_item.h"
#include "veru/write_text/text.h"

#include <gtest/gtest.h>

#include <cmath>


TEST(TextOutRecord, ContainsItsRectangleWithTheEdgesAndMovesByOffset)
{
   ::write_text::text_out textoutNew;
   EXPECT_TRUE(textoutNew.contains({ 0.0, 0.0 }));
   EXPECT_FALSE(textoutNew.contains({ 0.0, 0.0001 }));
   ::write_text::text_out textout;
   textout.x = 10.0;
   textout.y = 20.0;
   textout.cx = 30.0;
   textout.cy = 40.0;
   struct point_case
   {
      double x;
      double y;
      bool bInside;
   };
   const point_case cases[] = { { 40.0, 60.0, true }, { 10.0, 20.0, true }, { 40.0001, 60.0, false }, { NAN, 30.0, false } };
   for (auto & c : cases)
   {
      EXPECT_EQ(textout.contains({ c.x, c.y }), c.bInside) << c.x << ", " << c.y;
      EXPECT_EQ(textout.hit_test({ c.x, c.y }), c.bInside) << c.x << ", " << c.y;
   }
   EXPECT_EQ(textout.offset(-10.0, -20.0), 0.0);
   EXPECT_EQ(textout.get_bounding_rectangle(), (::rectangle_type < double >{ 0.0, 0.0, 30.0, 40.0 }));
}


TEST(TextOutRecord, ExpandsARunningBoundingBoxByItsCorners)
{
   ::write_text::text_out textout;
   textout.x = 0.0;
   textout.y = 10.0;
   textout.cx = 20.0;
   textout.cy = 2.0;
   ::point_type < double > pointLow{ 5.0, 5.0 };
   ::point_type < double > pointHigh{ 15.0, 15.0 };
   textout.expand_bounding_box(pointLow, pointHigh);
   EXPECT_EQ(pointLow, (::point_type < double >{ 0.0, 5.0 }));
   EXPECT_EQ(pointHigh, (::point_type < double >{ 20.0, 15.0 }));
}


TEST(FontListItem, ANewItemHasNoIndexClearedBoxesAndNoNames)
{
   auto pitem = ::pointer < ::write_text::font_list_item >::adopt(new ::write_text::font_list_item());
   EXPECT_EQ(pitem->m_iItem, -1);
   EXPECT_EQ((long long) pitem->m_eelement, 0x4000001CLL);
   for (auto & box : pitem->m_boxa)
   {
      EXPECT_FALSE(box.is_layout_ok());
      EXPECT_EQ(box.m_uchState, 0);
      EXPECT_FALSE(box.m_pimage);
      EXPECT_FALSE(box.m_pfont);
      EXPECT_EQ(box.m_rectangle, (::rectangle_type < int >{}));
   }
   EXPECT_TRUE(pitem->m_strName.is_empty());
   EXPECT_TRUE(pitem->m_strFontName.is_empty());
   EXPECT_TRUE(pitem->m_strSample.is_empty());
   EXPECT_TRUE(pitem->m_pathFontFile.is_empty());
   EXPECT_EQ(pitem->m_echaracterseta.get_count(), 0);
}
