#include "draw2d_gdiplus/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/paint.h"
#include "veru/nano2d/shape_cache.h"
#include "veru/nanoui/screen.h"
#include "veru/platform/system.h"
#include "veru/user/interaction.h"

#include <benchmark/benchmark.h>


void draw2d_gdiplus_factory(::factory::factory * pfactory);


namespace
{


   constexpr int g_iScreenWidth = 1920;
   constexpr int g_iScreenHeight = 1080;


   // A button-like widget: a gradient body with a rounded outline, as the toolkit's buttons draw.
   class frame_bench_button :
      public ::nanoui::Widget
   {
   public:


      bool m_bGradient = true;


      using ::nanoui::Widget::Widget;


      void draw(::nano2d::context * pcontext) override
      {
         if (!m_bGradient)
         {
            pcontext->begin_path();
            pcontext->rounded_rect((float) m_point.x + 1.f, (float) m_point.y + 1.f, (float) m_size.cx - 2.f, (float) m_size.cy - 2.f, 2.f);
            pcontext->fill_color(::nano2d::argb(0xFF4A4A4A));
            pcontext->fill();
            return;
         }
         auto paint = pcontext->linear_gradient((float) m_point.x, (float) m_point.y, (float) m_point.x, (float) (m_point.y + m_size.cy), ::nano2d::argb(0xFF4A4A4A), ::nano2d::argb(0xFF3A3A3A));
         pcontext->begin_path();
         pcontext->rounded_rect((float) m_point.x + 1.f, (float) m_point.y + 1.f, (float) m_size.cx - 2.f, (float) m_size.cy - 2.f, 2.f);
         pcontext->fill_paint(paint);
         pcontext->fill();
         pcontext->begin_path();
         pcontext->rounded_rect((float) m_point.x + 0.5f, (float) m_point.y + 0.5f, (float) m_size.cx - 1.f, (float) m_size.cy - 1.f, 2.f);
         pcontext->stroke_color(::nano2d::argb(0xFF1D1D1D));
         pcontext->stroke();
         ::nanoui::Widget::draw(pcontext);
      }


   };


   class frame_bench_scene
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::image::image > m_pimage;
      ::pointer < ::user::interaction > m_phost = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
      ::pointer < ::nanoui::Screen > m_pscreen;


      explicit frame_bench_scene(bool bGradient = true, int iWidgets = 200)
      {

         draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);
         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pdraw2d);
         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pimage);
         m_pimage->create({ g_iScreenWidth, g_iScreenHeight });
         m_phost->m_sizeClient = { g_iScreenWidth, g_iScreenHeight };
         m_pscreen = ::pointer < ::nanoui::Screen >::adopt(new ::nanoui::Screen(m_phost.get(), { 0, 0 }));
         m_phost->set_appearance(m_pscreen.get());
         // Up to 200 widgets in 20 columns and 10 rows.
         for (int i = 0; i < iWidgets; i++)
         {
            auto pwidget = ::pointer < frame_bench_button >::adopt(new frame_bench_button(m_pscreen.get()));
            pwidget->m_point = { (i % 20) * 96 + 4, (i / 20) * 108 + 4 };
            pwidget->m_size = { 88, 32 };
            pwidget->m_sizeFixed = pwidget->m_size;
            pwidget->m_bGradient = bGradient;
         }

      }


      ~frame_bench_scene()
      {

         m_pscreen->dispose();
         m_phost->m_pappearance.release();

      }


   };


   void BM_ScreenFrame200Widgets(::benchmark::State & state)
   {

      frame_bench_scene scene;

      for (auto _ : state)
      {

         scene.m_phost->draw_frame(scene.m_pimage->get_graphics());

         scene.m_pimage->get_graphics()->sync();

      }

   }


   // The same frame with every shape new (a first frame, or one whose widgets all moved).
   void BM_ScreenFrame200WidgetsFirstFrame(::benchmark::State & state)
   {

      frame_bench_scene scene;

      for (auto _ : state)
      {

         scene.m_pscreen->m_pshapecache = ::pointer < ::nano2d::shape_cache >::adopt(new ::nano2d::shape_cache());

         scene.m_phost->draw_frame(scene.m_pimage->get_graphics());

         scene.m_pimage->get_graphics()->sync();

      }

   }


   // The same widgets with one solid rounded fill each: what the gradient and outline cost.
   void BM_ScreenFrame200SolidWidgets(::benchmark::State & state)
   {

      frame_bench_scene scene(false);

      for (auto _ : state)
      {

         scene.m_phost->draw_frame(scene.m_pimage->get_graphics());

         scene.m_pimage->get_graphics()->sync();

      }

   }


   // The screen's background alone, through the vector context.
   void BM_ScreenFrameBackgroundOnly(::benchmark::State & state)
   {

      frame_bench_scene scene(false, 0);

      for (auto _ : state)
      {

         scene.m_phost->draw_frame(scene.m_pimage->get_graphics());

         scene.m_pimage->get_graphics()->sync();

      }

   }


   // The background as one rectangle fill of the graphics, without a path.
   void BM_ScreenFrameBackgroundRectangle(::benchmark::State & state)
   {

      frame_bench_scene scene(false, 0);

      auto pgraphics = scene.m_pimage->get_graphics();

      for (auto _ : state)
      {

         pgraphics->fill_rectangle(::rectangle_type < double >{ 0, 0, g_iScreenWidth, g_iScreenHeight }, ::color::color(0x51, 0x4c, 0x4c));

         pgraphics->sync();

      }

   }


   // The reference: the frame's background filled straight into the pixels.
   void BM_ScreenFramePlainFill(::benchmark::State & state)
   {

      frame_bench_scene scene;

      for (auto _ : state)
      {

         for (int y = 0; y < g_iScreenHeight; y++)
         {

            auto p = scene.m_pimage->pixel_address(0, y);

            for (int x = 0; x < g_iScreenWidth; x++)
            {

               p[x] = 0xff514c4cu;

            }

         }

         ::benchmark::DoNotOptimize(scene.m_pimage->pixel_address(0, 0));

      }

   }


} // namespace


BENCHMARK(BM_ScreenFrame200Widgets)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrame200WidgetsFirstFrame)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrame200SolidWidgets)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrameBackgroundOnly)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrameBackgroundRectangle)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFramePlainFill)->Unit(::benchmark::kMillisecond);
