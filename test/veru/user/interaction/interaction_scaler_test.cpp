#include "veru/user/interaction/interaction.h"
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


   // An element whose best monitor is a laptop screen away from the origin.
   class laptop_element :
      public ::user::interaction
   {
   public:


      long long bestmonitor(::rectangle_i32 * prectangleMonitor, const ::rectangle_i32 &, bool, const ::user::activation &, const ::user::zorder &) override
      {

         *prectangleMonitor = { 100, 50, 100 + 1366, 50 + 768 };

         return 0;

      }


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


TEST(InteractionScaler, ScalesToTheSizeOfTheElementsBestMonitor)
{

   auto pelement = ::pointer < laptop_element >::adopt(new laptop_element());

   auto pscaler = ::pointer < ::user::interaction_scaler >::adopt(new ::user::interaction_scaler());

   pscaler->scale_to_monitor(pelement);

   EXPECT_DOUBLE_EQ(0.7111111111111111, pscaler->m_dScaleX);

   EXPECT_DOUBLE_EQ(0.7111111111111111, pscaler->m_dScaleY);

   pelement->finalize();

}
