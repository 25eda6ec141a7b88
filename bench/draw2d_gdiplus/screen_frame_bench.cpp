#include "draw2d_gdiplus/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/paint.h"
#include "veru/memory/memory.h"
#include "veru/nano2d/font_sink.h"
#include "veru/nano2d/shape_cache.h"
#include "veru/nano2d/text_masks.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/text_box.h"
#include "veru/platform/logger.h"
#include "veru/platform/system.h"
#include "veru/trace/trace_system.h"
#include "veru/user/interaction/interaction.h"
#include "veru/write_text/font.h"
#include "veru/write_text/write_text.h"
#include "veru/exception/exception.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>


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
      ::pointer < ::logger > m_plogger;


      enum enum_widgets
      {
         e_widgets_toolkit,
         e_widgets_buttons,
         e_widgets_labels,
         e_widgets_text_boxes,
         e_widgets_gradient_shapes,
         e_widgets_solid_shapes,
      };


      explicit frame_bench_scene(enum_widgets ewidgets = e_widgets_toolkit, int iWidgets = 200)
      {

         draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);
         // The program's system writes its traces to its log, which keeps only those at its
         // trace level: without it every trace of a frame went to the debugger output.
         ::factory::__øconstruct(m_psystem.get(), m_psystem->m_pfactoryProcess, m_plogger);
         ::set_system_trace_target(m_plogger);
         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pdraw2d);
         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pimage);
         m_pimage->create({ g_iScreenWidth, g_iScreenHeight });
         m_phost->m_sizeClient = { g_iScreenWidth, g_iScreenHeight };
         m_pscreen = ::pointer < ::nanoui::Screen >::adopt(new ::nanoui::Screen(m_phost.get(), { 0, 0 }));
         m_phost->set_appearance(m_pscreen.get());
         provide_program_faces();
         // Up to 200 widgets in 20 columns and 10 rows.
         for (int i = 0; i < iWidgets; i++)
         {
            auto pwidget = new_widget(ewidgets, i);
            pwidget->m_point = { (i % 20) * 96 + 4, (i / 20) * 108 + 4 };
            pwidget->m_size = { 88, 32 };
            pwidget->m_sizeFixed = pwidget->m_size;
         }

      }


      // Steady frames follow frames that already drew the same screen.
      void draw_frame()
      {

         m_phost->draw_frame(m_pimage->get_graphics());

         m_pimage->get_graphics()->sync();

      }


      // A frame asked to draw the whole screen again, every widget unchanged.
      void draw_whole_frame()
      {

         m_phost->set_need_redraw({}, {});

         draw_frame();

      }


      // A frame after one widget changed its look: its caption, back and forth.
      void draw_frame_after_one_change(int iFrame)
      {

         auto pbutton = dynamic_cast < ::nanoui::Button * >(m_pscreen->m_children[3].get());

         pbutton->m_strCaption = iFrame % 2 ? "Button 3" : "Pressed 3";

         pbutton->set_need_redraw();

         pbutton->post_redraw();

         draw_frame();

      }


      // The fonts' tables of measured texts, as a screen that never drew has them.
      void forget_measured_texts()
      {

         for (auto & node : m_pscreen->m_pfontsink->m_mapFont)
         {

            for (auto & nodeSize : node.m_value)
            {

               nodeSize.m_value->clear_text_cache();

            }

         }

      }


      void warm_up()
      {

         for (int i = 0; i < 3; i++)
         {

            draw_whole_frame();

         }

      }


      // The program's built-in faces come from the system's font folders (Debian's packages,
      // through Wine's Z: drive), as the bench carries no resource folder.
      void provide_program_faces()
      {

         auto pwritetext = ::pointer < ::write_text::write_text >::adopt(new ::write_text::write_text());

         pwritetext->initialize(m_psystem.get());

         struct face { const char * m_pszMatter; const char * m_pszFile; };

         static const face facea[] =
         {
            { "matter://font/truetype/Roboto-Regular.ttf", "Z:\\usr\\share\\fonts\\truetype\\roboto\\unhinted\\RobotoTTF\\Roboto-Regular.ttf" },
            { "matter://font/truetype/Roboto-Bold.ttf", "Z:\\usr\\share\\fonts\\truetype\\roboto\\unhinted\\RobotoTTF\\Roboto-Bold.ttf" },
         };

         for (const auto & f : facea)
         {

            std::ifstream stream(f.m_pszFile, std::ios::binary);

            const std::string str((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

            pwritetext->m_mapFileMemory[f.m_pszMatter] = ::pointer < ::memory >::adopt(new ::memory(str.data(), (memsize) str.size()));

         }

         m_pscreen->m_pfontsink->m_pwritetext = pwritetext;

      }


      // The toolkit's buttons with captions, labels and text boxes with text, in turn.
      ::pointer < ::nanoui::Widget > new_widget(enum_widgets ewidgets, int i)
      {

         const ::string strNumber(std::to_string(i).c_str());

         if (ewidgets == e_widgets_gradient_shapes || ewidgets == e_widgets_solid_shapes)
         {

            auto pbutton = ::pointer < frame_bench_button >::adopt(new frame_bench_button(m_pscreen.get()));

            pbutton->m_bGradient = ewidgets == e_widgets_gradient_shapes;

            return pbutton;

         }

         const int iKind = ewidgets == e_widgets_toolkit ? i % 3 : (int) ewidgets - (int) e_widgets_buttons;

         switch (iKind)
         {
         case 0:
            return ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(m_pscreen.get(), "Button " + strNumber));
         case 1:
            return ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(m_pscreen.get(), "Label " + strNumber));
         default:
            return ::pointer < ::nanoui::TextBox >::adopt(new ::nanoui::TextBox(m_pscreen.get(), "Value " + strNumber));
         }

      }


      ~frame_bench_scene()
      {

         m_pscreen->dispose();
         m_phost->m_pappearance.release();
         ::set_system_trace_target(nullptr);

      }


   };


   // Nothing changed since the last frame.
   void BM_ScreenFrame200Widgets(::benchmark::State & state)
   {

      frame_bench_scene scene;

      scene.warm_up();

      for (auto _ : state)
      {

         scene.draw_frame();

      }

   }


   // One widget changed since the last frame: only its rectangle is drawn again.
   void BM_ScreenFrame200WidgetsOneChanged(::benchmark::State & state)
   {

      frame_bench_scene scene;

      scene.warm_up();

      int iFrame = 0;

      for (auto _ : state)
      {

         scene.draw_frame_after_one_change(iFrame++);

      }

   }


   // Nothing changed, but the whole screen asked for: what a window shown again draws.
   void BM_ScreenFrame200WidgetsWholeRedraw(::benchmark::State & state)
   {

      frame_bench_scene scene;

      scene.warm_up();

      for (auto _ : state)
      {

         scene.draw_whole_frame();

      }

   }


   // The same frame drawn without the screen's cache: every fill, outline and text by GDI+.
   void BM_ScreenFrame200WidgetsDirect(::benchmark::State & state)
   {

      frame_bench_scene scene;

      scene.m_pscreen->m_pshapecache.release();

      scene.warm_up();

      for (auto _ : state)
      {

         scene.draw_whole_frame();

      }

   }


   // One kind of widget alone: where the frame's time goes.
   void BM_ScreenFrame200OfOneKind(::benchmark::State & state)
   {

      frame_bench_scene scene((frame_bench_scene::enum_widgets) state.range(0));

      scene.warm_up();

      for (auto _ : state)
      {

         scene.draw_whole_frame();

      }

   }


   // Every shape and text new, as the screen's first frame has them; the texts' measures
   // kept when asked, to tell what measuring costs.
   void draw_first_frame(frame_bench_scene & scene, bool bMeasuresKept = false)
   {

      scene.m_pscreen->m_pshapecache = ::pointer < ::nano2d::shape_cache >::adopt(new ::nano2d::shape_cache());

      scene.m_pscreen->m_ptextmasks = ::pointer < ::nano2d::text_masks >::adopt(new ::nano2d::text_masks(::nano2d::text_masks::e_first_draw_kept));

      if (!bMeasuresKept)
      {

         scene.forget_measured_texts();

      }

      scene.draw_whole_frame();

   }


   // The same frame with every shape new (a first frame, or one whose widgets all moved).
   void BM_ScreenFrame200WidgetsFirstFrame(::benchmark::State & state)
   {

      frame_bench_scene scene;

      for (auto _ : state)
      {

         draw_first_frame(scene);

      }

   }


   // The same with every text's measure kept from an earlier frame.
   void BM_ScreenFrame200WidgetsFirstFrameMeasuresKept(::benchmark::State & state)
   {

      frame_bench_scene scene;

      for (auto _ : state)
      {

         draw_first_frame(scene, true);

      }

   }


   // One kind of widget alone in a first frame.
   void BM_ScreenFrame200OfOneKindFirstFrame(::benchmark::State & state)
   {

      frame_bench_scene scene((frame_bench_scene::enum_widgets) state.range(0));

      for (auto _ : state)
      {

         draw_first_frame(scene);

      }

   }


   // Shapes alone: a gradient body and an outline per widget, no text.
   void BM_ScreenFrame200ShapeWidgets(::benchmark::State & state)
   {

      frame_bench_scene scene(frame_bench_scene::e_widgets_gradient_shapes);

      scene.warm_up();

      for (auto _ : state)
      {

         scene.draw_whole_frame();

      }

   }


   // The same widgets with one solid rounded fill each: what the gradient and outline cost.
   void BM_ScreenFrame200SolidWidgets(::benchmark::State & state)
   {

      frame_bench_scene scene(frame_bench_scene::e_widgets_solid_shapes);

      scene.warm_up();

      for (auto _ : state)
      {

         scene.draw_whole_frame();

      }

   }


   // The screen's background alone, through the vector context.
   void BM_ScreenFrameBackgroundOnly(::benchmark::State & state)
   {

      frame_bench_scene scene(frame_bench_scene::e_widgets_solid_shapes, 0);

      scene.warm_up();

      for (auto _ : state)
      {

         scene.draw_whole_frame();

      }

   }


   // The background as one rectangle fill of the graphics, without a path.
   void BM_ScreenFrameBackgroundRectangle(::benchmark::State & state)
   {

      frame_bench_scene scene(frame_bench_scene::e_widgets_solid_shapes, 0);

      auto pgraphics = scene.m_pimage->get_graphics();

      for (auto _ : state)
      {

         pgraphics->fill_rectangle(::rectangle_type < double >{ 0, 0, g_iScreenWidth, g_iScreenHeight }, ::color::color(0x51, 0x4c, 0x4c));

         pgraphics->sync();

      }

   }


   // The reference: every byte of the frame written once, as memset writes it.
   void BM_ScreenFramePlainFill(::benchmark::State & state)
   {

      frame_bench_scene scene;

      for (auto _ : state)
      {

         std::memset(scene.m_pimage->pixel_address(0, 0), 0x4c, (size_t) scene.m_pimage->m_iScan * g_iScreenHeight);

         ::benchmark::DoNotOptimize(scene.m_pimage->pixel_address(0, 0));

      }

   }


} // namespace


BENCHMARK(BM_ScreenFrame200Widgets)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrame200WidgetsOneChanged)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrame200WidgetsWholeRedraw)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrame200WidgetsFirstFrame)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrame200WidgetsFirstFrameMeasuresKept)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrame200WidgetsDirect)->Unit(::benchmark::kMillisecond);
// 1 buttons, 2 labels, 3 text boxes.
BENCHMARK(BM_ScreenFrame200OfOneKind)->DenseRange(1, 3)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrame200OfOneKindFirstFrame)->DenseRange(1, 3)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrame200ShapeWidgets)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrame200SolidWidgets)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrameBackgroundOnly)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFrameBackgroundRectangle)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_ScreenFramePlainFill)->Unit(::benchmark::kMillisecond);
