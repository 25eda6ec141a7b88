// Port marker stamps written by GDI+ into a picture, against the pixels the shape itself covers.
#ifdef _WIN32


#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/wiring/marker_stamps.h"
#include "veru/draw2d/graphics.h"
#include "veru/image/image.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/state.h"
#include "../../draw2d_gdiplus/gdiplus_test_support.h"

#include <gtest/gtest.h>


namespace
{


   constexpr unsigned int STAMP_GREEN = 0xFF00FF00u;


   // A square of 7 whole pixels a side centred on the point, filled without an outline.
   void draw_stamp_square(::nano2d::context * pcontext, float x, float y)
   {
      pcontext->begin_path();
      pcontext->rect(x - 3.5f, y - 3.5f, 7.f, 7.f);
      pcontext->fill();
   }


   struct stamp_caller_case
   {
      const char * m_pszName;
      bool m_bStamped;
      void (*change)(::nano2d::context *, ::image::image *);
   };


} // namespace


// Only a caller whose context and target draw as the stamp's own picture did gets the
// stamp's pixels; any other is told to draw the shape itself, and nothing is written.
TEST(MarkerStamps, OnlyACallerDrawingAsAFreshContextIsStamped)
{
   const stamp_caller_case cases[] =
   {
      { "fresh", true, [](::nano2d::context *, ::image::image *) {} },
      { "other caps", false, [](::nano2d::context * p, ::image::image *) { p->line_cap(p->m_pstate->line_cap + 1); } },
      { "other blending", false, [](::nano2d::context * p, ::image::image *) { p->composite_blend_function_separate(1, 0, 1, 0); } },
      { "moved", false, [](::nano2d::context * p, ::image::image *) { p->translate(1.f, 0.f); } },
      { "smoothed target", false, [](::nano2d::context *, ::image::image * pimage) { pimage->get_graphics()->set_smooth_mode(::draw2d::e_smooth_mode_antialias); } },
   };
   for (const auto & c : cases)
   {
      ::draw2d_gdiplus_test::fixture fixture{ 40, 40 };
      fixture.m_pimage->map();
      fixture.m_pimage->clear(0);
      auto pstamps = ::pointer < ::marker_stamps >::initialize_new(fixture.m_psystem.get(), new ::marker_stamps());
      ::nano2d::context * pcontext = nullptr;
      bool bStamped;
      {
         ::offscreen_context_scope scope(pcontext, fixture.m_pimage);
         pcontext->stroke_width(1.f);
         c.change(pcontext, fixture.m_pimage);
         bStamped = pstamps->stamp(pcontext, fixture.m_pimage, 0, 3, ::color::color(0, 255, 0, 255), 20.5f, 20.5f, draw_stamp_square);
      }
      EXPECT_EQ(bStamped, c.m_bStamped) << c.m_pszName;
      const unsigned int uInside = c.m_bStamped ? STAMP_GREEN : 0u;
      EXPECT_EQ(fixture.pixel(17, 17), uInside) << c.m_pszName;
      EXPECT_EQ(fixture.pixel(23, 23), uInside) << c.m_pszName;
      EXPECT_EQ(fixture.pixel(20, 20), uInside) << c.m_pszName;
      EXPECT_EQ(fixture.pixel(16, 20), 0u) << c.m_pszName;
      EXPECT_EQ(fixture.pixel(24, 20), 0u) << c.m_pszName;
      EXPECT_EQ(fixture.pixel(20, 24), 0u) << c.m_pszName;
   }
}


#endif
