#include "veru/user/interaction/interaction_layout.h"

#include <gtest/gtest.h>


namespace
{


   ::user::interaction_layout layout_in_mode(int iMode, int iKind)
   {

      ::user::interaction_layout layout;

      layout.m_iMode = iMode;

      layout.sketch().m_zorder.m_iKind = iKind;

      layout.window().m_point = { -1, -1 };

      return layout;

   }


} // namespace


TEST(InteractionLayout, PlaceInModeSevenWritesOnlySketchAndDesign)
{

   auto layout = layout_in_mode(7, 7);

   layout.place({ 10, 20 }, { 300, 200 });

   EXPECT_EQ((::rectangle_i32 { 10, 20, 310, 220 }), layout.sketch().rectangle());
   EXPECT_EQ((::rectangle_i32 { 10, 20, 310, 220 }), layout.design().rectangle());
   EXPECT_EQ(7, layout.design().m_zorder.m_iKind);
   EXPECT_EQ((::point_i32 { -1, -1 }), layout.window().m_point);
   EXPECT_EQ((::size_i32 { 0, 0 }), layout.window().m_size);

}


TEST(InteractionLayout, PlaceInModeSixAlsoWritesTheWindowStateWithItsRequestsConsumed)
{

   const struct { int m_iKind; int m_iKindWindow; } casea[] = { { 7, 6 }, { 6, 6 }, { 4, 2 }, { 3, 2 }, { 0, 2 } };

   for (auto & c : casea)
   {

      auto layout = layout_in_mode(6, c.m_iKind);

      layout.place({ 10, 20 }, { 300, 200 });

      EXPECT_EQ((::rectangle_i32 { 10, 20, 310, 220 }), layout.window().rectangle()) << c.m_iKind;
      EXPECT_EQ(c.m_iKindWindow, layout.window().m_zorder.m_iKind) << c.m_iKind;
      EXPECT_EQ(c.m_iKind, layout.design().m_zorder.m_iKind) << c.m_iKind;

   }

}
