#include "veru/user/interaction/interaction_scaler.h"

#include <gtest/gtest.h>


namespace
{


   struct scaler_case
   {
      int m_cx;
      int m_cy;
      double m_dScale;
   };


} // namespace


TEST(InteractionScaler, FitsTheDesignSurfaceByTheSmallerRatio)
{

   const scaler_case casea[] =
   {
      { 1920, 1080, 1.0 },
      { 3840, 2160, 2.0 },
      { 1280, 1024, 0.6666666666666666 },
      { 2560, 1080, 1.0 },
      { 1366, 768, 0.7111111111111111 },
      { 0, 0, 0.0 },
      { -1920, 1080, -1.0 },
   };

   for (auto & c : casea)
   {

      auto pscaler = ::pointer < ::user::interaction_scaler >::adopt(new ::user::interaction_scaler());

      pscaler->scale_to_size({ c.m_cx, c.m_cy });

      EXPECT_DOUBLE_EQ(c.m_dScale, pscaler->m_dScaleX) << c.m_cx << "x" << c.m_cy;
      EXPECT_DOUBLE_EQ(c.m_dScale, pscaler->m_dScaleY) << c.m_cx << "x" << c.m_cy;

   }

}


TEST(InteractionScaler, ItsHostConvertsNothing)
{

   auto pscaler = ::pointer < ::user::interaction_scaler >::adopt(new ::user::interaction_scaler());

   pscaler->scale_to_size({ 3840, 2160 });

   EXPECT_DOUBLE_EQ(12.0, pscaler->point_to_pixel(12.0f));
   EXPECT_DOUBLE_EQ(7.5, pscaler->dip_to_pixel(7.5f));

}
