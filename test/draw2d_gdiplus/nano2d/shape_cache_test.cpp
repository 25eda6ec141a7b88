#include "../gdiplus_test_support.h"
#include "veru/geometry/matrix.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/font_sink.h"
#include "veru/nano2d/paint.h"
#include "veru/nano2d/shape_cache.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>


namespace
{


   constexpr int g_iCacheSceneWidth = 160;
   constexpr int g_iCacheSceneHeight = 96;


   using cache_scene = std::function < void(::nano2d::context *) >;


   // The scene drawn on an opaque background through a fresh vector context, with the font
   // sink's faces when one is given.
   std::vector < unsigned int > draw_cache_scene(::draw2d_gdiplus_test::fixture & fixture, const cache_scene & scene, ::nano2d::shape_cache * pcache, ::nano2d::font_sink * pfontsink = nullptr, unsigned int uBackground = 0xff514c4cu)
   {
      const auto size = fixture.m_pimage->m_size;
      fixture.graphics()->set(::geometry2d::matrix{});
      fixture.graphics()->reset_clip();
      fixture.graphics()->sync();
      fixture.m_pimage->map();
      for (int y = 0; y < size.cy; y++)
      {
         std::fill_n(fixture.m_pimage->pixel_address(0, y), size.cx, uBackground);
      }
      auto pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
      pcontext->set_graphics(fixture.graphics());
      pcontext->set_shape_cache(pcache);
      if (pfontsink)
      {
         pcontext->set_font_sink(pfontsink);
         pcontext->font_face("DejaVu Sans");
         pcontext->font_size(18.f);
      }
      if (pcache)
      {
         pcache->next_pass();
      }
      scene(pcontext.get());
      fixture.graphics()->sync();
      std::vector < unsigned int > pixels;
      for (int y = 0; y < size.cy; y++)
      {
         auto p = fixture.m_pimage->pixel_address(0, y);
         pixels.insert(pixels.end(), p, p + size.cx);
      }
      return pixels;
   }


   // A button as the toolkit draws one: a gradient body and a rounded outline.
   void draw_cache_button(::nano2d::context * pcontext, float x, float y, float w, float h)
   {
      auto paint = pcontext->linear_gradient(x, y, x, y + h, ::nano2d::argb(0xFF4A4A4A), ::nano2d::argb(0xFF3A3A3A));
      pcontext->begin_path();
      pcontext->rounded_rect(x + 1.f, y + 1.f, w - 2.f, h - 2.f, 2.f);
      pcontext->fill_paint(paint);
      pcontext->fill();
      pcontext->begin_path();
      pcontext->rounded_rect(x + 0.5f, y + 0.5f, w - 1.f, h - 1.f, 2.f);
      pcontext->stroke_color(::nano2d::argb(0xFF1D1D1D));
      pcontext->stroke();
   }


   struct cache_case
   {
      const char * name;
      bool copied;
      // Moved by whole pixels and whole inside the target, a shape is kept the first time.
      bool kept_at_once;
      cache_scene scene;
   };


   const cache_case g_cachecasea[] =
   {
      { "buttons in a grid", true, true, [](::nano2d::context * p) { for (int i = 0; i < 12; i++) draw_cache_button(p, (float) (i % 4) * 38.f + 4.f, (float) (i / 4) * 30.f + 3.f, 34.f, 24.f); } },
      { "translated buttons", true, true, [](::nano2d::context * p) { p->translate(17, 9); draw_cache_button(p, 0, 0, 60, 20); p->translate(40, 30); draw_cache_button(p, 0, 0, 60, 20); } },
      { "half-pixel places", true, true, [](::nano2d::context * p) { draw_cache_button(p, 10.5f, 8.25f, 50.f, 22.f); draw_cache_button(p, 70.3f, 40.7f, 50.f, 22.f); } },
      { "solid shapes", true, true, [](::nano2d::context * p) { p->begin_path(); p->rounded_rect(5, 5, 60, 30, 8); p->fill_color(::nano2d::argb(0xFF20A0F0)); p->fill(); p->begin_path(); p->ellipse(110, 50, 30, 20); p->fill(); p->begin_path(); p->rect(20, 60, 40, 20); p->fill(); } },
      { "wide outlines", true, true, [](::nano2d::context * p) { p->begin_path(); p->move_to(10, 10); p->line_to(80, 30); p->line_to(20, 70); p->stroke_width(3); p->stroke_color(::nano2d::argb(0xFFF0F0F0)); p->stroke(); p->begin_path(); p->arc(120, 40, 20, 0.5f, 3.f, 1); p->stroke_width(2); p->stroke(); } },
      { "translucent paint", false, false, [](::nano2d::context * p) { p->begin_path(); p->rounded_rect(5, 5, 80, 40, 6); p->fill_color(::nano2d::argb(0x80FF0000)); p->fill(); p->begin_path(); p->rounded_rect(30, 20, 80, 40, 6); p->fill(); } },
      { "scaled and turned", true, true, [](::nano2d::context * p) { p->save(); p->scale(1.5f, 1.5f); draw_cache_button(p, 4, 4, 40, 20); p->restore(); p->translate(100, 20); p->rotate(0.3f); draw_cache_button(p, 0, 0, 40, 20); } },
      { "scissored", true, true, [](::nano2d::context * p) { p->scissor(20, 10, 50, 30); draw_cache_button(p, 10, 5, 80, 40); p->reset_scissor(); } },
      { "past the edges", true, false, [](::nano2d::context * p) { draw_cache_button(p, -10, -6, 40, 20); draw_cache_button(p, 140, 84, 40, 20); } },
   };


} // namespace


// Each scene drawn directly, then three times through one cache (seeing its shapes or keeping
// those moved by whole pixels, making the others' pictures, copying them), each on a fresh
// background, gives the same pixels every time.
TEST(Nano2dShapeCache, CopiedShapesHaveThePixelsOfShapesDrawnDirectly)
{
   ::draw2d_gdiplus_test::fixture fixture(g_iCacheSceneWidth, g_iCacheSceneHeight);
   for (auto & c : g_cachecasea)
   {
      auto direct = draw_cache_scene(fixture, c.scene, nullptr);
      auto pcache = ::pointer < ::nano2d::shape_cache >::adopt(new ::nano2d::shape_cache());
      auto first = draw_cache_scene(fixture, c.scene, pcache.get());
      EXPECT_EQ(pcache->copied_count() > 0, c.kept_at_once) << c.name << ": a shape seen once at one place only is drawn directly";
      auto second = draw_cache_scene(fixture, c.scene, pcache.get());
      auto third = draw_cache_scene(fixture, c.scene, pcache.get());
      EXPECT_EQ(pcache->copied_count() > 0, c.copied) << c.name << ": translucent paint is never copied";
      EXPECT_TRUE(direct == first) << c.name << ": the pass that sees the shapes";
      EXPECT_TRUE(direct == second) << c.name << ": the pass that makes the pictures";
      EXPECT_TRUE(direct == third) << c.name << ": the pass that copies them";
   }
}


TEST(Nano2dShapeCache, AShapeCutAtASmallerTargetsEdgeIsDrawnWholeOnALargerOne)
{
   ::draw2d_gdiplus_test::fixture fixtureSmall(100, g_iCacheSceneHeight);
   ::draw2d_gdiplus_test::fixture fixtureLarge(g_iCacheSceneWidth, g_iCacheSceneHeight);
   const cache_scene scene = [](::nano2d::context * p) { draw_cache_button(p, 80, 20, 60, 24); };
   auto pcache = ::pointer < ::nano2d::shape_cache >::adopt(new ::nano2d::shape_cache());
   draw_cache_scene(fixtureSmall, scene, pcache.get());
   draw_cache_scene(fixtureSmall, scene, pcache.get());
   auto direct = draw_cache_scene(fixtureLarge, scene, nullptr);
   for (int iPass = 0; iPass < 3; iPass++)
   {
      EXPECT_TRUE(direct == draw_cache_scene(fixtureLarge, scene, pcache.get())) << iPass;
   }
   EXPECT_NE(direct[30 * g_iCacheSceneWidth + 130], 0xff514c4cu) << "the button reaches past the small target's edge";
}


namespace
{


   // The screen's font cache with the text department and a system face of the Wine prefix.
   class cache_text_fixture :
      public ::draw2d_gdiplus_test::fixture
   {
   public:


      ::pointer < ::nano2d::font_sink > m_pfontsink = ::pointer < ::nano2d::font_sink >::adopt(new ::nano2d::font_sink());


      cache_text_fixture() :
         ::draw2d_gdiplus_test::fixture(g_iCacheSceneWidth, g_iCacheSceneHeight)
      {
         auto pwritetext = ::pointer < ::write_text::write_text >::adopt(new ::write_text::write_text());
         pwritetext->initialize(m_psystem.get());
         m_pfontsink->initialize(m_psystem.get());
         m_pfontsink->m_pwritetext = pwritetext;
      }


      std::vector < unsigned int > draw(const cache_scene & scene, ::nano2d::shape_cache * pcache, unsigned int uBackground = 0xff514c4cu)
      {
         return draw_cache_scene(*this, scene, pcache, m_pfontsink.get(), uBackground);
      }


   };


   void draw_text_at(::nano2d::context * pcontext, float x, float y, const char * psz, unsigned int uColor)
   {
      pcontext->fill_color(::nano2d::argb(uColor));
      pcontext->text(x, y, psz);
   }


   struct text_cache_case
   {
      const char * name;
      cache_scene scene;
   };


   const text_cache_case g_textcachecasea[] =
   {
      { "light text", [](::nano2d::context * p) { p->text_align(1 + 8); draw_text_at(p, 6, 6, "Button 17", 0xFFFFFFFF); } },
      { "dark and translucent text", [](::nano2d::context * p) { p->text_align(1 + 8); draw_text_at(p, 6, 6, "Label", 0xFF101010); draw_text_at(p, 6, 40, "Value 3.5 mm", 0x80FFE080); } },
      { "quarter-pixel places", [](::nano2d::context * p) { p->text_align(2 + 16); draw_text_at(p, 40.25f, 20.5f, "Wq", 0xFFFFFFFF); draw_text_at(p, 100.75f, 60.3f, "Wq", 0xFFFFFFFF); } },
      { "shadowed caption on a button", [](::nano2d::context * p) { draw_cache_button(p, 10, 10, 120, 34); p->text_align(2 + 16); draw_text_at(p, 70, 26, "Save", 0x80000000); draw_text_at(p, 70, 27, "Save", 0xFFE0E0E0); } },
      { "text on translucent paint", [](::nano2d::context * p) { p->begin_path(); p->rounded_rect(4, 4, 150, 40, 4); p->fill_paint(p->box_gradient(5, 6, 148, 38, 3, 4, ::nano2d::argb(0x20FFFFFF), ::nano2d::argb(0x20202020))); p->fill(); p->begin_path(); p->rounded_rect(3.5f, 3.5f, 151, 41, 2.5f); p->stroke_color(::nano2d::argb(0x30000000)); p->stroke(); p->text_align(1 + 16); draw_text_at(p, 10, 25, "Value 12", 0xFFFFFFFF); } },
      { "scissored text", [](::nano2d::context * p) { p->save(); p->intersect_scissor(20, 10, 50, 30); p->text_align(1 + 8); draw_text_at(p, 10, 12, "Clipped text", 0xFFFFFFFF); p->restore(); draw_text_at(p, 10, 50, "Clipped text", 0xFFFFFFFF); } },
      { "scaled and turned text", [](::nano2d::context * p) { p->save(); p->scale(1.5f, 1.5f); p->text_align(1 + 8); draw_text_at(p, 4, 4, "Big", 0xFFFFFFFF); p->restore(); p->translate(90, 30); p->rotate(0.4f); draw_text_at(p, 0, 0, "Turned", 0xFFFFFFFF); } },
      { "text past the edges", [](::nano2d::context * p) { p->text_align(1 + 8); draw_text_at(p, -12, -6, "Edge", 0xFFFFFFFF); draw_text_at(p, 130, 80, "Edge", 0xFFFFFFFF); } },
   };


} // namespace


// Text and translucent paint drawn directly, then three times through one cache (recording,
// writing back twice), each on a fresh background of one colour, give the same pixels; a
// different background under the same drawing is drawn again, not written back.
TEST(Nano2dShapeCache, TextAndTranslucentPaintWrittenBackHaveThePixelsOfDirectDrawing)
{
   cache_text_fixture fixture;
   for (auto & c : g_textcachecasea)
   {
      for (unsigned int uBackground : { 0xff514c4cu, 0xff20a040u, 0x00000000u })
      {
         auto direct = fixture.draw(c.scene, nullptr, uBackground);
         ASSERT_GT(std::count_if(direct.begin(), direct.end(), [uBackground](unsigned int u) { return u != uBackground; }), 20) << c.name << ": the scene draws";
         auto pcache = ::pointer < ::nano2d::shape_cache >::adopt(new ::nano2d::shape_cache());
         EXPECT_TRUE(direct == fixture.draw(c.scene, pcache.get(), uBackground)) << c.name << ": the recording pass";
         EXPECT_GT(pcache->replayable_count(), 0u) << c.name;
         EXPECT_TRUE(direct == fixture.draw(c.scene, pcache.get(), uBackground)) << c.name << ": written back";
         EXPECT_TRUE(direct == fixture.draw(c.scene, pcache.get(), uBackground)) << c.name << ": written back again";
         const unsigned int uOther = uBackground ^ 0x00ffffffu;
         EXPECT_TRUE(fixture.draw(c.scene, nullptr, uOther) == fixture.draw(c.scene, pcache.get(), uOther)) << c.name << ": another background";
      }
   }
}


// A change of text, colour, place, clip or transform between passes gives the pixels of
// drawing the changed scene directly.
TEST(Nano2dShapeCache, ChangedTextColourOrPlaceIsDrawnAnew)
{
   cache_text_fixture fixture;
   const cache_scene scenea[] =
   {
      [](::nano2d::context * p) { p->text_align(1 + 8); draw_text_at(p, 10, 10, "abc", 0xFFFFFFFF); },
      [](::nano2d::context * p) { p->text_align(1 + 8); draw_text_at(p, 10, 10, "abd", 0xFFFFFFFF); },
      [](::nano2d::context * p) { p->text_align(1 + 8); draw_text_at(p, 10, 10, "abd", 0xFFFF4040); },
      [](::nano2d::context * p) { p->text_align(1 + 8); draw_text_at(p, 10.5f, 10, "abd", 0xFFFF4040); },
      [](::nano2d::context * p) { p->text_align(1 + 8); draw_text_at(p, 10.5f, 30, "abd", 0xFFFF4040); },
      [](::nano2d::context * p) { p->intersect_scissor(0, 0, 22, 96); p->text_align(1 + 8); draw_text_at(p, 10.5f, 30, "abd", 0xFFFF4040); },
      [](::nano2d::context * p) { p->text_align(1 + 8); p->font_size(24.f); draw_text_at(p, 10.5f, 30, "abd", 0xFFFF4040); },
      [](::nano2d::context * p) { p->text_align(1 + 8); p->translate(1, 0); draw_text_at(p, 10.5f, 30, "abd", 0xFFFF4040); },
   };
   auto pcache = ::pointer < ::nano2d::shape_cache >::adopt(new ::nano2d::shape_cache());
   for (int iRound = 0; iRound < 2; iRound++)
   {
      for (int i = 0; i < (int) std::size(scenea); i++)
      {
         auto direct = fixture.draw(scenea[i], nullptr);
         EXPECT_TRUE(direct == fixture.draw(scenea[i], pcache.get())) << iRound << " " << i;
         EXPECT_TRUE(direct == fixture.draw(scenea[i], pcache.get())) << iRound << " " << i << " again";
         EXPECT_GT(pcache->replayable_count(), 0u) << iRound << " " << i;
      }
   }
}
