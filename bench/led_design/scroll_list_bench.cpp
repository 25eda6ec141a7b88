// The layer list of a 50-layer design rebuilt through GDI+: its rows made and filled, and
// refreshed with every row kept, against rendering the 50 previews alone; and one frame of
// the main screen with 50 layers and 50 presets in its right panel.
#ifdef _WIN32


#include "program_matter.h"
#include "led_design/document/Global.h"
#include "led_design/panel/LayerList.h"
#include "led_design/panel/LayerPreviewImage.h"
#include "led_design/panel/PresetList.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/shell/MainScreen.h"
#include "veru/user/interaction/interaction.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/draw2d/draw2d.h"
#include "veru/factory/construct.h"
#include "veru/handler_manager/com_apartment.h"
#include "veru/image/image.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/platform/system.h"

#include <benchmark/benchmark.h>

#include <vector>


namespace
{


   constexpr int LIST_BENCH_LAYERS = 50;


   // Fifty screen layers of 4 x 3 cabinets and the list over them, on GDI+ and WIC.
   class list_design
   {
   public:


      ::led_design_bench::program_matter m_programmatter;
      ::pointer < ::platform::system > m_psystem = m_programmatter.m_psystem;
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::Global > m_pglobal = ::pointer < ::Global >::adopt(new ::Global());
      ::pointer < ::image::image > m_pimageCanvas;
      ::pointer < ::nano2d::draw2d_context > m_pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
      ::pointer < ::nanoui::Widget > m_pparent = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(nullptr));


      list_design()
      {

         m_pdraw2d = m_programmatter.use_windows_back_ends();

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pimageCanvas);

         m_pimageCanvas->create({ 8, 8 });

         m_pcontext->set_graphics(m_pimageCanvas->get_graphics());

         m_pcontext->set_font_sink(m_programmatter.new_font_sink());

         m_pglobal->m_pcontext = m_programmatter.m_papplication.m_p;

         auto pproject = ::pointer < ::project >::adopt(new ::project(m_pglobal));

         pproject->m_pcontext = m_pglobal->m_pcontext;

         pproject->m_layera.clear();

         m_pglobal->m_pproject = pproject;

         for (int i = 0; i < LIST_BENCH_LAYERS; i++)
         {

            auto player = pproject->add_screen_layer();

            player->m_iColumns = 4;

            player->m_iRows = 3;

         }

      }


      ~list_design()
      {

         m_pparent->dispose();

         m_pglobal->m_pproject.release();

      }


      ::Halvern_VestrelPro::ScrollList * new_list()
      {

         return ::pointer < ::W_LayerScrollList >::adopt(new ::W_LayerScrollList(m_pparent, m_pglobal)).get();

      }


   };


   // A new list each time: 50 rows made, laid out and their previews rendered.
   void BM_layer_list_first_fill_50(benchmark::State & state)
   {

      list_design design;

      for (auto _ : state)
      {

         auto plist = design.new_list();

         plist->update_from_project(design.m_pcontext.get());

         state.PauseTiming();

         plist->dispose();

         design.m_pparent->remove_child(plist);

         state.ResumeTiming();

      }

   }


   // The refresh after a command: every row kept, each preview rendered again (twice: once
   // as its row is filled and once more as the list renders every preview it holds).
   void BM_layer_list_refresh_50(benchmark::State & state)
   {

      list_design design;

      auto plist = design.new_list();

      plist->update_from_project(design.m_pcontext.get());

      for (auto _ : state)
      {

         plist->update_from_project(design.m_pcontext.get());

      }

   }


   // The reference: the 50 previews rendered once each, without the list.
   void BM_layer_list_reference_previews_50(benchmark::State & state)
   {

      list_design design;

      std::vector < ::pointer < ::Halvern_VestrelPro::LayerPreviewImage > > previewa;

      for (auto & player : design.m_pglobal->m_pproject->m_layera)
      {

         previewa.push_back(::pointer < ::Halvern_VestrelPro::LayerPreviewImage >::adopt(new ::Halvern_VestrelPro::LayerPreviewImage(design.m_pparent, design.m_pglobal)));

         previewa.back()->set_layer(player);

      }

      for (auto _ : state)
      {

         for (auto & ppreview : previewa)
         {

            ppreview->render_preview(design.m_pcontext.get());

         }

      }

   }


   // The main screen's layout and drawing at 1280 x 1061, its lists filled, nothing changed.
   void BM_main_screen_frame_50_layers_50_presets(benchmark::State & state)
   {

      list_design design;

      design.m_pimageCanvas->create({ 1280, 1061 });

      design.m_pcontext->set_graphics(design.m_pimageCanvas->get_graphics());

      auto phost = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

      phost->m_pcontext = design.m_pglobal->m_pcontext;

      auto pscreen = ::pointer < ::Halvern_VestrelPro::MainScreen >::adopt(new ::Halvern_VestrelPro::MainScreen(phost));

      phost->set_appearance(pscreen.get());

      // The screen brings its own controller: the design's project and presets go to it.
      auto pglobal = pscreen->m_pglobal;

      pglobal->m_pproject = design.m_pglobal->m_pproject;

      pscreen->create_main_screen();

      pscreen->create_right_panel();

      // Fifty presets besides the built-in ones that the screen loads.
      for (int i = 0; i < LIST_BENCH_LAYERS; i++)
      {

         pglobal->get_presets().add(pglobal->m_pproject->create_layer(e_layer_type_screen).get());

      }

      pscreen->place_main_widgets(1280, 1061);

      pscreen->reload_all();

      pscreen->perform_layout(design.m_pcontext.get());

      pscreen->perform_layout(design.m_pcontext.get());

      auto ppanel = pscreen->m_prightpanel;

      if (ppanel->m_playerlist->m_plist->m_children.get_count() != LIST_BENCH_LAYERS || ppanel->m_ppresetlist->m_plist->m_children.get_count() < LIST_BENCH_LAYERS)
      {

         state.SkipWithError("the lists are not filled");

      }

      for (auto _ : state)
      {

         pscreen->perform_layout(design.m_pcontext.get());

         pscreen->draw(design.m_pcontext.get());

      }

      pscreen->dispose();

      phost->m_pappearance.release();

      pglobal->m_pproject.release();

   }


} // namespace


BENCHMARK(BM_main_screen_frame_50_layers_50_presets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_layer_list_first_fill_50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_layer_list_refresh_50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_layer_list_reference_previews_50)->Unit(benchmark::kMillisecond);


#endif
