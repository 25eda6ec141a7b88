#include "draw2d_gdiplus/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"
#include "veru/user/interaction/interaction.h"
#include "veru/write_text/font_list.h"
#include "veru/write_text/font_list_data.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>


void draw2d_gdiplus_factory(::factory::factory * pfactory);
void veru_factory(::factory::factory * pfactory);
void write_text_win32_factory(::factory::factory * pfactory);


namespace
{


   constexpr int g_iScreenWidth = 1920;
   constexpr int g_iScreenHeight = 1080;


   // Tells when the measuring passes have laid the list out.
   class timed_font_list :
      public ::write_text::font_list
   {
   public:


      std::mutex m_mutexBench;
      std::condition_variable m_condition;
      int m_iLayouts = 0;


      void layout() override
      {
         ::write_text::font_list::layout();
         std::lock_guard lock(m_mutexBench);
         m_iLayouts++;
         m_condition.notify_all();
      }

      void wait_for_layout()
      {
         std::unique_lock lock(m_mutexBench);
         m_condition.wait(lock, [&] { return m_iLayouts > 0; });
      }


   };


   // The installed families (Wine's prefix) on a 1920 x 1080 screen.
   class font_screen
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::image::image > m_pimage;
      ::pointer < ::user::interaction > m_puserinteractionOwner = ::pointer < ::user::interaction >::adopt(new ::user::interaction());


      font_screen()
      {
         for (auto pfactory : { m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {
            veru_factory(pfactory);
            draw2d_gdiplus_factory(pfactory);
            write_text_win32_factory(pfactory);
         }
         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pdraw2d);
         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pimage);
         m_pimage->create({ g_iScreenWidth, g_iScreenHeight });
         m_puserinteractionOwner->on_initialize(0, 0, 0);
         m_puserinteractionOwner->m_layout.state(::user::e_layout_design).m_size = { g_iScreenWidth, g_iScreenHeight };
      }


      ::pointer < timed_font_list > measured_list(int iMode)
      {
         auto plist = ::pointer < timed_font_list >::adopt(new timed_font_list());
         plist->initialize(m_psystem.get());
         plist->m_iMode = iMode;
         plist->m_puserinteractionOwner = m_puserinteractionOwner;
         plist->m_rectangleClient = { 0, 0, g_iScreenWidth, g_iScreenHeight };
         plist->update_extents();
         plist->wait_for_layout();
         return plist;
      }


      void draw(timed_font_list * plist)
      {
         ::pointer < ::draw2d::graphics > pgraphics(m_pimage->get_graphics());
         pgraphics->fill_rectangle(::rectangle_type < double >{ 0.0, 0.0, (double) g_iScreenWidth, (double) g_iScreenHeight }, ::color::color{ 255, 255, 255, 255 });
         plist->draw(pgraphics, m_puserinteractionOwner);
         pgraphics->sync();
      }


   };


   font_screen & screen()
   {

      static font_screen * s_pscreen = new font_screen();

      return *s_pscreen;

   }


   // Argument: 0 wide grid, 1 single column. Every family measured and laid out.
   void BM_font_list_first_pass(benchmark::State & state)
   {

      auto & s = screen();

      long long iFamilies = 0;

      for (auto _ : state)
      {

         auto plist = s.measured_list((int) state.range(0));

         iFamilies = plist->m_pdata->entry_count();

         plist->finalize();

      }

      state.counters["families"] = (double) iFamilies;

   }


   // A redraw of a laid-out list whose samples are already rendered.
   void BM_font_list_redraw(benchmark::State & state)
   {

      auto & s = screen();

      auto plist = s.measured_list((int) state.range(0));

      s.draw(plist);

      for (auto _ : state)
      {

         s.draw(plist);

      }

   }


   // The same-run reference: the redraw's white fill of the screen alone.
   void BM_font_list_reference_fill(benchmark::State & state)
   {

      auto & s = screen();

      auto pgraphics = s.m_pimage->get_graphics();

      for (auto _ : state)
      {

         pgraphics->fill_rectangle(::rectangle_type < double >{ 0.0, 0.0, (double) g_iScreenWidth, (double) g_iScreenHeight }, ::color::color{ 255, 255, 255, 255 });

         pgraphics->sync();

      }

   }


} // namespace


BENCHMARK(BM_font_list_first_pass)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_font_list_redraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_font_list_reference_fill)->Unit(benchmark::kMillisecond);
