#include "../gdiplus_test_support.h"
#include "veru/geometry/matrix.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/paint.h"
#include "veru/nano2d/shape_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>


namespace
{


   using blend_scene = std::function < void(::nano2d::context *) >;


   // Premultiplied pixels of every kind, different for each seed: clear, opaque, translucent.
   unsigned int background_pixel(int x, int y, unsigned int uSeed)
   {
      unsigned int u = ((unsigned int) x * 73856093u) ^ ((unsigned int) y * 19349663u) ^ (uSeed * 83492791u);
      u ^= u >> 13;
      u *= 0x5bd1e995u;
      u ^= u >> 15;
      const unsigned int a = (u % 5 == 0) ? 0u : ((u % 5 == 1) ? 255u : (u >> 24));
      const auto channel = [a](unsigned int v) { return (v & 0xFF) * a / 255; };
      return a << 24 | channel(u >> 16) << 16 | channel(u >> 8) << 8 | channel(u);
   }


   // An opaque background keeps the seed's colours and drops their alpha.
   std::vector < unsigned int > draw_over_background(::draw2d_gdiplus_test::fixture & fixture, const blend_scene & scene, ::nano2d::shape_cache * pcache, unsigned int uSeed, bool bOpaque = false)
   {
      const auto size = fixture.m_pimage->m_size;
      fixture.graphics()->set(::geometry2d::matrix{});
      fixture.graphics()->reset_clip();
      fixture.graphics()->sync();
      fixture.m_pimage->map();
      for (int y = 0; y < size.cy; y++)
      {
         for (int x = 0; x < size.cx; x++)
         {
            fixture.m_pimage->pixel_address(0, y)[x] = background_pixel(x, y, uSeed) | (bOpaque ? 0xff000000u : 0u);
         }
      }
      auto pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
      pcontext->set_graphics(fixture.graphics());
      pcontext->set_shape_cache(pcache);
      if (pcache)
      {
         pcache->next_pass();
      }
      scene(pcontext.get());
      fixture.graphics()->sync();
      fixture.m_pimage->map();
      std::vector < unsigned int > pixels;
      for (int y = 0; y < size.cy; y++)
      {
         auto p = fixture.m_pimage->pixel_address(0, y);
         pixels.insert(pixels.end(), p, p + size.cx);
      }
      return pixels;
   }


   void fill_rect(::nano2d::context * p, float x, float y, float w, float h, unsigned int uColor)
   {
      p->fill_color(::nano2d::argb(uColor));
      p->stroke_color(::nano2d::argb(uColor));
      p->begin_path();
      p->rect(x, y, w, h);
      p->close_path();
      p->fill();
   }


   struct blend_case
   {
      const char * name;
      bool blended;
      blend_scene scene;
   };


   const blend_case g_blendcasea[] =
   {
      { "label boxes at part pixels", true, [](::nano2d::context * p) { fill_rect(p, 10.37f, 6.81f, 41.5f, 13.26f, 0x6C000000); fill_rect(p, 70.5f, 40.5f, 30.25f, 12.75f, 0x6C000000); } },
      { "the edited box's colour", true, [](::nano2d::context * p) { fill_rect(p, 20.f, 30.f, 50.f, 14.f, 0xCC78B4DC); } },
      { "overlapping boxes", true, [](::nano2d::context * p) { fill_rect(p, 5.2f, 5.7f, 60.f, 40.f, 0x6C000000); fill_rect(p, 30.6f, 20.1f, 60.f, 40.f, 0x40FF8020); } },
      { "past the edges", true, [](::nano2d::context * p) { fill_rect(p, -7.3f, -3.4f, 40.f, 20.f, 0x6C000000); fill_rect(p, 140.4f, 80.6f, 40.f, 30.f, 0x6C000000); } },
      { "a gradient, left to the back-end", false, [](::nano2d::context * p) { p->begin_path(); p->rect(8, 8, 90, 50); p->fill_paint(p->linear_gradient(8, 8, 98, 8, ::nano2d::argb(0x80FF0000), ::nano2d::argb(0x400000FF))); p->fill(); } },
      { "translated", true, [](::nano2d::context * p) { p->translate(13, 7); fill_rect(p, 0.4f, 0.6f, 33.f, 11.f, 0x6C000000); } },
      { "a rounded translucent shape", true, [](::nano2d::context * p) { p->begin_path(); p->rounded_rect(8, 8, 90, 50, 9); p->fill_color(::nano2d::argb(0x80FF0000)); p->fill(); } },
   };


} // namespace


// Each scene drawn directly on a background, and through one cache on that background, gives
// the same pixels in every pass, the background changing from pass to pass as under markers'
// labels after a cabinet change: the first pass draws, the second makes what is kept, the
// later ones blend from it.
TEST(Nano2dShapeCache, TranslucentFillsBlendedFromWhatTheBackEndGaveHaveItsPixelsOnAnyBackground)
{
   ::draw2d_gdiplus_test::fixture fixture(160, 96);
   for (auto & c : g_blendcasea)
   {
      auto pcache = ::pointer < ::nano2d::shape_cache >::adopt(new ::nano2d::shape_cache());
      for (unsigned int uPass = 0; uPass < 5; uPass++)
      {
         auto direct = draw_over_background(fixture, c.scene, nullptr, uPass);
         auto cached = draw_over_background(fixture, c.scene, pcache.get(), uPass);
         ASSERT_EQ(direct.size(), cached.size());
         const auto iDiffering = std::mismatch(direct.begin(), direct.end(), cached.begin()).first - direct.begin();
         EXPECT_TRUE(direct == cached) << c.name << ", pass " << uPass << ": first differing pixel " << iDiffering
            << (iDiffering < (long) direct.size() ? ::testing::PrintToString(std::make_pair(direct[iDiffering], cached[iDiffering])) : std::string());
      }
      EXPECT_EQ(pcache->blended_count() > 0, c.blended) << c.name;
   }
}


namespace
{


   constexpr int g_iMovedSceneWidth = 1600;
   constexpr int g_iMovedSceneHeight = 180;


   // A button's opaque gradient body and outline, and a text box's translucent outline and
   // body, as the toolkit draws them.
   void draw_moved_button(::nano2d::context * p, float x, float y)
   {
      p->begin_path();
      p->rounded_rect(x + 1.f, y + 1.f, 57.f, 24.f, 1.f);
      p->fill_paint(p->linear_gradient(x, y, x, y + 26.f, ::nano2d::argb(0xFF4A4A4A), ::nano2d::argb(0xFF3A3A3A)));
      p->fill();
      p->begin_path();
      p->rounded_rect(x + 0.5f, y + 0.5f, 58.f, 25.f, 2.f);
      p->stroke_color(::nano2d::argb(0xFF1D1D1D));
      p->stroke();
   }


   void draw_moved_text_box(::nano2d::context * p, float x, float y, bool bBody)
   {
      if (bBody)
      {
         p->begin_path();
         p->rounded_rect(x + 1.f, y + 2.f, 58.f, 24.f, 3.f);
         p->fill_paint(p->box_gradient(x + 1.f, y + 2.f, 58.f, 24.f, 3.f, 4.f, ::nano2d::argb(0x20FFFFFF), ::nano2d::argb(0x20202020)));
         p->fill();
      }
      p->begin_path();
      p->rounded_rect(x + 0.5f, y + 0.5f, 59.f, 25.f, 2.5f);
      p->stroke_color(::nano2d::argb(0x30000000));
      p->stroke();
      p->begin_path();
      p->rect(x + 4.f, y + 20.f, 50.f, 3.f);
      p->fill_color(::nano2d::argb(0x6C000000));
      p->fill();
   }


   struct moved_case
   {
      const char * name;
      ::size_t copied;
      ::size_t blended;
      blend_scene scene;
   };


   const moved_case g_movedcasea[] =
   {
      { "buttons across the target", 2, 0, [](::nano2d::context * p) { for (int i = 0; i < 48; i++) draw_moved_button(p, 6.f + (float) (i % 24) * 66.f, 6.f + (float) (i / 24) * 90.f + (float) (i % 3) * 17.f); } },
      { "buttons at parts of a pixel", 4, 0, [](::nano2d::context * p) { for (int i = 0; i < 24; i++) draw_moved_button(p, 6.5f + (float) i * 66.f, i % 2 ? 40.25f : 100.25f); for (int i = 0; i < 12; i++) draw_moved_button(p, 1000.75f - (float) i * 80.f, 140.5f); } },
      { "buttons moved by translations", 2, 0, [](::nano2d::context * p) { for (int i = 0; i < 20; i++) { p->save(); p->translate((float) (i * 77 + 3), (float) (i % 4) * 40.f + 5.f); draw_moved_button(p, 0.f, 0.f); p->restore(); } } },
      { "text boxes' translucent outlines and fills", 0, 2, [](::nano2d::context * p) { for (int i = 0; i < 40; i++) draw_moved_text_box(p, 5.f + (float) (i % 20) * 79.f, 8.f + (float) (i / 20) * 85.f + (float) (i % 5) * 7.f, false); } },
      { "text boxes with their translucent gradient", 1, 2, [](::nano2d::context * p) { for (int i = 0; i < 30; i++) draw_moved_text_box(p, 5.f + (float) (i % 15) * 101.f, 8.f + (float) (i / 15) * 85.f, true); } },
      { "cut at the target's edges", 0, 0, [](::nano2d::context * p) { for (int i = 0; i < 3; i++) { draw_moved_button(p, -20.f, 30.f + (float) i * 50.f); draw_moved_button(p, 1560.f, 20.f + (float) i * 50.f); } } },
   };


} // namespace


// Equal shapes at many places drawn directly, and through one cache that keeps each from its
// place's floored corner, give the same pixels on every background (opaque ones first, then
// ones of every kind), from the first pass on: each kind of shape is drawn once and written
// at its other places.
TEST(Nano2dShapeCache, EqualShapesMovedByWholePixelsHaveThePixelsGdiplusDrawsAtEachPlace)
{
   ::draw2d_gdiplus_test::fixture fixture(g_iMovedSceneWidth, g_iMovedSceneHeight);
   for (auto & c : g_movedcasea)
   {
      auto pcache = ::pointer < ::nano2d::shape_cache >::adopt(new ::nano2d::shape_cache());
      for (unsigned int uPass = 0; uPass < 4; uPass++)
      {
         auto direct = draw_over_background(fixture, c.scene, nullptr, uPass + 7, uPass < 2);
         auto cached = draw_over_background(fixture, c.scene, pcache.get(), uPass + 7, uPass < 2);
         ASSERT_EQ(direct.size(), cached.size());
         const auto iDiffering = std::mismatch(direct.begin(), direct.end(), cached.begin()).first - direct.begin();
         EXPECT_TRUE(direct == cached) << c.name << ", pass " << uPass << ": first differing pixel " << iDiffering % g_iMovedSceneWidth << ", " << iDiffering / g_iMovedSceneWidth
            << (iDiffering < (long) direct.size() ? ::testing::PrintToString(std::make_pair(direct[iDiffering], cached[iDiffering])) : std::string());
         if (uPass == 0)
         {
            EXPECT_EQ(pcache->copied_count(), c.copied) << c.name << ": one picture per kind, kept the first time";
            EXPECT_EQ(pcache->blended_count(), c.blended) << c.name << ": one coverage per kind, kept the first time";
         }
      }
   }
}
