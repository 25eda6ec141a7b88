// One frame of the main screen at 1920 x 1080 with the File drop-down open, against the same
// frame with the menus closed (a redraw), in the same run; and the first frame of a main screen
// just made. Windows lane only: GDI+ draws it.
#ifdef _WIN32


#include "host_picture.h"
#include "led_design/canvas/MainImpact.h"
#include "led_design/document/Global.h"
#include "led_design/menu/TopMenu.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/shell/MainScreen.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/handler_manager/com_apartment.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"
#include "veru/user/interaction/interaction.h"

#include <benchmark/benchmark.h>


namespace
{


   constexpr int MENU_FRAME_WIDTH = 1920;
   constexpr int MENU_FRAME_HEIGHT = 1080;


   // The program's main screen on a host of the full-HD size over a project of one screen
   // layer, drawn into a picture as the window's graphics thread draws it.
   class menu_frame_scene :
      public ::led_design_bench::host_picture
   {
   public:


      ::pointer < ::Halvern_VestrelPro::MainScreen > m_pscreen;


      menu_frame_scene() :
         host_picture({ MENU_FRAME_WIDTH, MENU_FRAME_HEIGHT })
      {

         m_pscreen = ::pointer < ::Halvern_VestrelPro::MainScreen >::adopt(new ::Halvern_VestrelPro::MainScreen(m_phost));

         m_phost->set_appearance(m_pscreen.get());

         auto pglobal = m_pscreen->m_pglobal;

         auto pproject = ::pointer < ::project >::adopt(new ::project(pglobal));

         pproject->m_pcontext = pglobal->m_pcontext;

         pproject->m_layera.clear();

         pglobal->m_pproject = pproject;

         auto player = pproject->add_screen_layer();

         player->m_iColumns = 8;

         player->m_iRows = 4;

         pproject->set_selected(0);

         m_pscreen->create_main_screen();

      }


      ~menu_frame_scene()
      {

         m_pscreen->dispose();

         m_phost->m_pappearance.release();

         m_pscreen->m_pglobal->m_pproject.release();

         m_pscreen->m_pglobal->m_pimageFrame.release();

      }


      // Steady frames follow frames that drew the same screen.
      void warm_up()
      {

         for (int i = 0; i < 3; i++)
         {

            draw_frame();

         }

      }


   };


   void time_frames(::benchmark::State & state, bool bFileMenuOpen, bool bCanvasShown = true)
   {

      menu_frame_scene scene;

      if (bFileMenuOpen)
      {

         scene.m_pscreen->m_ptopmenu->setSubmenu(0);

      }

      scene.m_pscreen->m_pmainimpact->set_visible(bCanvasShown);

      scene.warm_up();

      for (auto _ : state)
      {

         scene.draw_frame();

      }

      if (bFileMenuOpen != scene.m_pscreen->m_ptopmenu->any_submenu_visible())
      {

         state.SkipWithError("the File drop-down is not as asked");

      }

   }


   void BM_main_screen_frame_file_menu_open(::benchmark::State & state)
   {

      time_frames(state, true);

   }


   void BM_main_screen_frame_menus_closed(::benchmark::State & state)
   {

      time_frames(state, false);

   }


   // Where the time goes: the same open drop-down over the panels, the canvas left out.
   void BM_main_screen_frame_file_menu_open_canvas_hidden(::benchmark::State & state)
   {

      time_frames(state, true, false);

   }


   // The first frame of a main screen just made: its widgets laid out, its panels and the
   // canvas's frame picture drawn for the first time. The making is not timed.
   void BM_main_screen_first_frame(::benchmark::State & state)
   {

      for (auto _ : state)
      {

         state.PauseTiming();

         {

            menu_frame_scene scene;

            state.ResumeTiming();

            scene.draw_frame();

            state.PauseTiming();

         }

         state.ResumeTiming();

      }

   }


} // namespace


BENCHMARK(BM_main_screen_first_frame)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_main_screen_frame_file_menu_open)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_main_screen_frame_menus_closed)->Unit(::benchmark::kMillisecond);
BENCHMARK(BM_main_screen_frame_file_menu_open_canvas_hidden)->Unit(::benchmark::kMillisecond);


#endif
