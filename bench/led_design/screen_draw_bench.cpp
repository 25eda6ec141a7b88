// The screen layer's draw of a 60 x 34 cabinet design with every overlay on, through GDI+,
// against filling the same offscreen once.
#ifdef _WIN32


#include "every_overlay.h"
#include "program_matter.h"
#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/font_size.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/platform/system.h"

#include <benchmark/benchmark.h>

#include <memory>


void draw2d_gdiplus_factory(::factory::factory * pfactory);
void write_text_win32_factory(::factory::factory * pfactory);


namespace
{


   class drawn_design
   {
   public:


      ::led_design_bench::program_matter m_programmatter;
      ::pointer < ::platform::system > m_psystem = m_programmatter.m_psystem;
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::image::image > m_pimage;
      ::pointer < ::nano2d::draw2d_context > m_pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
      ::pointer < ::boxes_layer > m_player;


      drawn_design()
      {

         draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);

         write_text_win32_factory(m_psystem->m_pfactoryProcess);

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pdraw2d);

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pimage);

         m_pimage->create({ 8, 8 });

         m_pcontext->set_graphics(m_pimage->get_graphics());

         m_pcontext->set_font_sink(m_programmatter.new_font_sink());

         m_player = ::pointer < ::boxes_layer >::initialize_new(m_psystem.get(), new ::boxes_layer());

         ::led_design_bench::show_every_overlay(*m_player);

      }


   };


   void BM_screen_layer_draw_60x34_every_overlay(benchmark::State & state)
   {

      drawn_design design;

      // A frame rebuilt: the marks' pixels are kept from the first draw.
      design.m_player->draw(design.m_pcontext.get(), {});

      for (auto _ : state)
      {

         design.m_player->draw(design.m_pcontext.get(), {});

      }

      if (!design.m_player->m_bDrawSnake || !design.m_player->m_bDrawPowerSnake)
      {

         state.SkipWithError("a path was switched off");

      }

   }


   // Where the time goes: the offscreen's preparation alone (0), then with one overlay each:
   // cabinets, grid, centre marks, data path, power path, cabinet names.
   void BM_screen_layer_draw_60x34_one_part(benchmark::State & state)
   {

      static int ::BoxesLayerDescription::* const s_pparta[] = { nullptr, &::BoxesLayerDescription::m_bDrawBoxes, &::BoxesLayerDescription::m_bDrawGrid,
         &::BoxesLayerDescription::m_bDrawCircle, &::BoxesLayerDescription::m_bDrawSnake, &::BoxesLayerDescription::m_bDrawPowerSnake,
         &::BoxesLayerDescription::m_bDrawBoxesNames };

      drawn_design design;

      auto & layer = *design.m_player;

      for (auto ppart : s_pparta)
      {

         if (ppart)
         {

            layer.*ppart = 0;

         }

      }

      layer.m_bDrawBoxesNames = layer.m_bDrawLayerName = layer.m_bDrawInfoLine = layer.m_bDrawPower = 0;

      layer.m_iCornersMode = 0;

      if (s_pparta[state.range(0)])
      {

         layer.*s_pparta[state.range(0)] = 1;

      }

      layer.draw(design.m_pcontext.get(), {});

      for (auto _ : state)
      {

         layer.draw(design.m_pcontext.get(), {});

         layer.m_pimageOffscreen->get_graphics()->sync();

      }

   }


   // The first draw of a design as an opened project shows it, the names' coverage made: with
   // its names at their own size (0), read with the largest size a file may ask for (1), and
   // read from a file that names no cabinet colours, its names and paths over clear pixels (2).
   void BM_screen_layer_draw_60x34_names_at_the_bound(benchmark::State & state)
   {

      for (auto _ : state)
      {

         state.PauseTiming();

         auto pdesign = std::make_unique < drawn_design >();

         auto & layer = *pdesign->m_player;

         if (state.range(0) == 1)
         {

            layer.m_iBoxesNamesFontSize.m_iValue = MAXIMUM_FONT_SIZE;

         }

         if (state.range(0) == 2)
         {

            layer.m_coloraBox.clear();

            layer.m_coloraBoxTint.clear();

         }

         state.ResumeTiming();

         layer.draw(pdesign->m_pcontext.get(), {});

         layer.m_pimageOffscreen->get_graphics()->sync();

         state.PauseTiming();

         pdesign.reset();

         state.ResumeTiming();

      }

   }


   // The data path (0) or the power path (1) alone without its markers, or their markers
   // alone (2, 3), on the prepared offscreen.
   void BM_screen_layer_path_lines_only(benchmark::State & state)
   {

      drawn_design design;

      auto & layer = *design.m_player;

      layer.draw(design.m_pcontext.get(), {});

      const bool bPower = state.range(0) % 2 != 0;

      auto & description = bPower ? layer.m_descriptionPower : layer.m_descriptionData;

      auto & snake = bPower ? layer.m_snakePower : layer.m_snakeData;

      for (auto _ : state)
      {

         auto poffscreen = layer.prepare_offscreen(layer.get_pixel_width(), layer.get_pixel_height());

         ::nano2d::context * pcontext = design.m_pcontext.get();

         {

            ::offscreen_context_scope scope(pcontext, poffscreen);

            if (state.range(0) < 2)
            {

               description.draw_snake(pcontext, snake);

            }
            else
            {

               description.draw_markers(pcontext, snake);

            }

         }

         poffscreen->get_graphics()->sync();

      }

   }


   // Draws of a screen drawn before, each after a new colour is set by change.
   template < typename CHANGE >
   void draw_after_each_change(benchmark::State & state, CHANGE && change)
   {

      drawn_design design;

      auto & layer = *design.m_player;

      layer.draw(design.m_pcontext.get(), {});

      unsigned char uch = 0;

      for (auto _ : state)
      {

         change(layer, uch++);

         layer.draw(design.m_pcontext.get(), {});

      }

   }


   // The first frame after the centre marks changed (their colour, each time).
   void BM_screen_layer_draw_60x34_marks_changed(benchmark::State & state)
   {

      draw_after_each_change(state, [](::boxes_layer & layer, unsigned char uch) { layer.m_colorCircle = ::color::color(uch, 255, 0, 255); });

   }


   // The first frame after the centre marks' line width changed (2 and 3 px in turn): their
   // diagonals and circle are stroked across the raster again.
   void BM_screen_layer_draw_60x34_marks_resized(benchmark::State & state)
   {

      draw_after_each_change(state, [](::boxes_layer & layer, unsigned char uch) { layer.m_iCircleWidth = 2 + uch % 2; });

   }


   // The first frame after the colour of the first cabinets changed: what the frame build
   // after a cabinet change spends on the screen layer.
   void BM_screen_layer_draw_60x34_cabinets_changed(benchmark::State & state)
   {

      draw_after_each_change(state, [](::boxes_layer & layer, unsigned char uch) { layer.m_coloraBox[0] = ::color::color(40, uch, 200, 255); });

   }


   // Where the time after a cabinet change goes: the same with one part left out: grid (0),
   // centre marks, data path, power path, cabinet names, labels (5).
   void BM_screen_layer_draw_60x34_cabinets_changed_without(benchmark::State & state)
   {

      static int ::BoxesLayerDescription::* const s_pparta[] = { &::BoxesLayerDescription::m_bDrawGrid, &::BoxesLayerDescription::m_bDrawCircle,
         &::BoxesLayerDescription::m_bDrawSnake, &::BoxesLayerDescription::m_bDrawPowerSnake, &::BoxesLayerDescription::m_bDrawBoxesNames };

      draw_after_each_change(state, [&state](::boxes_layer & layer, unsigned char uch)
      {
         if (state.range(0) < 5)
         {
            layer.*s_pparta[state.range(0)] = 0;
         }
         else
         {
            layer.m_bDrawLayerName = layer.m_bDrawInfoLine = layer.m_bDrawPower = 0;
            layer.m_iCornersMode = 0;
         }
         layer.m_coloraBox[0] = ::color::color(40, uch, 200, 255);
      });

   }


   // The same offscreen prepared and filled by one rectangle: what any draw of it costs.
   void BM_screen_layer_offscreen_one_fill(benchmark::State & state)
   {

      drawn_design design;

      auto & layer = *design.m_player;

      for (auto _ : state)
      {

         auto poffscreen = layer.prepare_offscreen(layer.get_pixel_width(), layer.get_pixel_height());

         auto pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());

         pcontext->set_graphics(poffscreen->get_graphics());

         pcontext->begin_path();

         pcontext->rect(0.0f, 0.0f, (float) layer.get_pixel_width(), (float) layer.get_pixel_height());

         pcontext->fill_color({ 255, 0, 0, 255 });

         pcontext->fill();

         poffscreen->get_graphics()->sync();

      }

   }


} // namespace


BENCHMARK(BM_screen_layer_draw_60x34_every_overlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_screen_layer_draw_60x34_marks_changed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_screen_layer_draw_60x34_marks_resized)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_screen_layer_draw_60x34_cabinets_changed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_screen_layer_draw_60x34_cabinets_changed_without)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_screen_layer_draw_60x34_one_part)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_screen_layer_path_lines_only)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_screen_layer_draw_60x34_names_at_the_bound)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_screen_layer_offscreen_one_fill)->Unit(benchmark::kMillisecond);


#endif
