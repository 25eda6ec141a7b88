#include "../interaction/interaction_test_support.h"
#include "../../draw2d/recording_graphics.h"

#include "veru/user/control/progress.h"

#include <gtest/gtest.h>

#include <limits>


namespace
{


   // A source whose every scalar is the given rate.
   class rate_source :
      public ::scalar_source
   {
   public:


      double m_dRate = 0.0;


      ::number get_scalar(unsigned int) override { return ::number::from_double(::e_number_double, m_dRate); }


   };


   struct progress_drawing
   {

      ::draw2d_test::fixture m_fixture;
      ::pointer < ::user::progress > m_pprogress = ::interaction_test::new_element < ::user::progress >();

      progress_drawing()
      {
         m_pprogress->m_layout.state(::user::e_layout_design).m_size = { 100, 20 };
      }

      ~progress_drawing() { m_pprogress->finalize(); }

      // The rectangles filled in the colour.
      std::vector < ::rectangle_type < double > > fills(const ::color::color & color)
      {
         std::vector < ::rectangle_type < double > > rectanglea;
         for (auto & call : m_fixture.m_pgraphics->m_calla)
         {
            if (call.m_strName == "fill_rectangle" && call.m_color == color)
            {
               rectanglea.push_back(call.m_rectangle);
            }
         }
         return rectanglea;
      }

   };


   const ::color::color BACKGROUND{ 0xEB, 0xEB, 0xEB, 255 };
   const ::color::color FRAME{ 0x80, 0x80, 0x80, 255 };
   const ::color::color BAR{ 0x64, 0xDC, 0xB4, 255 };


} // namespace


TEST(Progress, TheFieldItsFrameAndABarOfTheSourcesRate)
{

   progress_drawing drawing;

   auto psource = ::pointer < rate_source >::adopt(new rate_source());

   psource->m_dRate = 0.5;

   drawing.m_pprogress->m_scalar.m_psource = psource;

   drawing.m_pprogress->_001OnDraw(drawing.m_fixture.m_pgraphics);

   EXPECT_EQ(drawing.m_pprogress->m_dRate, 0.5);
   EXPECT_EQ(drawing.fills(BACKGROUND), (std::vector < ::rectangle_type < double > > { { 0.0, 0.0, 100.0, 20.0 } }));
   EXPECT_EQ(drawing.fills(FRAME).size(), 4u) << "four sides";
   EXPECT_EQ(drawing.fills(BAR), (std::vector < ::rectangle_type < double > > { { 1.0, 1.0, 50.0, 19.0 } }));

   drawing.m_pprogress->m_scalar.m_psource.release();

   drawing.m_fixture.m_pgraphics->m_calla.clear();

   drawing.m_pprogress->_001OnDraw(drawing.m_fixture.m_pgraphics);

   EXPECT_EQ(drawing.m_pprogress->m_dRate, 0.0) << "no source: empty";
   EXPECT_EQ(drawing.fills(BAR), (std::vector < ::rectangle_type < double > > { { 1.0, 1.0, 1.0, 19.0 } }));

}


TEST(Progress, TheBarStaysInsideItsFrameWhateverTheRate)
{

   struct case_t { double dRate; int iRight; };

   const double dNan = std::numeric_limits < double >::quiet_NaN();

   const double dInfinity = std::numeric_limits < double >::infinity();

   const case_t cases[] = { { 0.5, 60 }, { 0.0, 11 }, { 1.0, 109 }, { 1.5, 109 }, { -0.5, 11 }, { 0.999, 108 }, { dNan, 11 }, { -dNan, 11 }, { dInfinity, 109 }, { -dInfinity, 11 } };

   for (auto & c : cases)
   {

      EXPECT_EQ(::user::progress::bar_rectangle({ 10, 10, 110, 30 }, c.dRate), (::rectangle_i32{ 11, 11, c.iRight, 29 })) << c.dRate;

   }

   // Controls of 0 and 1 pixel: an empty bar, never one whose right edge lies left of its left.
   for (int iWidth : { 0, 1 })
   {

      for (double dRate : { 0.0, 0.5, 1.0, dNan })
      {

         EXPECT_EQ(::user::progress::bar_rectangle({ 10, 10, 10 + iWidth, 30 }, dRate), (::rectangle_i32{ 11, 11, 11, 29 })) << iWidth << " px at " << dRate;

      }

   }

}
