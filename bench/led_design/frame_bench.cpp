// The frame build and each export of an 8K design from the command, against copying the
// 8K raster once in the same run. Windows lane only: it draws through GDI+ and encodes
// through WIC.
#ifdef _WIN32

#include "every_overlay.h"
#include "program_matter.h"
#include "led_design/dialog/dialog_filters.h"
#include "led_design/document/Global.h"
#include "led_design/document/export_format.h"
#include "led_design/document/layer_pixels_compose.h"
#include "led_design/layer/image_layer.h"
#include "led_design/layer/picture_codec.h"
#include "led_design/project/project.h"
#include "veru/draw2d/draw2d.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/handler_manager/com_apartment.h"
#include "veru/image/image.h"
#include "veru/image/image_options.h"
#include "veru/memory/memory.h"
#include "veru/nano2d/font_sink.h"
#include "veru/write_text/font.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>


void draw2d_gdiplus_factory(::factory::factory * pfactory);
void imaging_wic_factory(::factory::factory * pfactory);


namespace
{


   constexpr int FRAME_BENCH_WIDTH = 7680;
   constexpr int FRAME_BENCH_HEIGHT = 4320;


   // Errors go nowhere: the design exports cleanly.
   class quiet_global :
      public ::Global
   {
   public:

      void show_message_dialog(const ::message_dialog_request &) override {}

   };


   // An 8K design: a full-raster picture and a 1920 x 1080 one over it, on GDI+ and WIC.
   class frame_design
   {
   public:


      ::led_design_bench::program_matter m_programmatter;
      ::pointer < ::platform::system > m_psystem = m_programmatter.m_psystem;
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < quiet_global > m_pglobal = ::pointer < quiet_global >::adopt(new quiet_global());
      // The canvas's context: the frame is handed to it, and its fonts draw the layers' texts.
      ::pointer < ::image::image > m_pimageCanvas;
      ::pointer < ::nano2d::draw2d_context > m_pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());


      explicit frame_design(bool bScreen = false)
      {
         ::operating_system::initialize_single_threaded_apartment();
         auto papplication = m_programmatter.m_papplication;
         if (!m_psystem->m_pfilesystem)
         {
            m_psystem->create_file_services();
         }
         draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);
         imaging_wic_factory(m_psystem->m_pfactoryProcess);
         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pdraw2d);
         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pimageCanvas);
         m_pimageCanvas->create({ 8, 8 });
         m_pcontext->set_graphics(m_pimageCanvas->get_graphics());
         m_pcontext->set_font_sink(m_programmatter.new_font_sink());
         m_pglobal->m_pcontext = papplication.m_p;
         auto pproject = ::pointer < ::project >::adopt(new ::project(m_pglobal));
         pproject->m_pcontext = papplication.m_p;
         pproject->m_layera.clear();
         pproject->m_iWidth = FRAME_BENCH_WIDTH;
         pproject->m_iHeight = FRAME_BENCH_HEIGHT;
         m_pglobal->m_pproject = pproject;
         if (bScreen)
         {
            ::pointer < ::boxes_layer > player = m_pglobal->m_pproject->create_layer(e_layer_type_screen);
            ::led_design_bench::show_every_overlay(*player);
            m_pglobal->m_pproject->m_layera.add(player.m_p);
            return;
         }
         add_picture(0, 0, FRAME_BENCH_WIDTH, FRAME_BENCH_HEIGHT, 0xFF204060u);
         add_picture(100, 200, 1920, 1080, 0x80402010u);
      }


      ~frame_design()
      {
         m_pglobal->m_pproject.release();
         m_pglobal->m_pimageFrame.release();
      }


      void add_picture(int x, int y, int w, int h, unsigned int uPixel)
      {
         ::pointer < ::image_layer > player = m_pglobal->m_pproject->create_layer(e_layer_type_picture);
         auto pimage = picture_codec::create_image(m_pglobal, { w, h });
         pimage->map();
         pimage->clear(uPixel);
         player->set_picture(pimage, {});
         player->m_iDisplayWidth = w;
         player->m_iDisplayHeight = h;
         player->m_iOffsetX = x;
         player->m_iOffsetY = y;
         m_pglobal->m_pproject->m_layera.add(player.m_p);
      }


      // Nothing of the last build is kept: a new screen layer, no frame picture and fonts that
      // have measured no text yet.
      void start_cold()
      {
         auto & layera = m_pglobal->m_pproject->m_layera;
         ::pointer < ::boxes_layer > player = m_pglobal->m_pproject->create_layer(e_layer_type_screen);
         ::led_design_bench::show_every_overlay(*player);
         layera[0] = player.m_p;
         m_pglobal->m_pimageFrame.release();
         for (auto & node : m_pcontext->m_pfontsink->m_mapFont)
         {
            for (auto & nodeSize : node.m_value)
            {
               nodeSize.m_value->clear_text_cache();
            }
         }
         m_pglobal->redraw_views();
      }


      void export_to(long long iItem, const std::string & strPath)
      {
         auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());
         pdialog->m_filter = save_image_filter();
         pdialog->m_bSave = true;
         pdialog->m_iChosenFilter = iItem;
         pdialog->m_pathaChosen.add(::file::path(strPath.c_str()));
         m_pglobal->queue_export(pdialog);
         m_pglobal->defer_build_frame(m_pcontext.get());
      }


   };


   // Argument: 0 the two pictures, 1 the 60 x 34 screen with every overlay (moved each time),
   // 2 the same screen with its cabinet colour changed each time, 3 the same after one such
   // change was built before the timed ones (the cabinet names' coverage is then made).
   void BM_frame_build_8k(benchmark::State & state)
   {
      frame_design design(state.range(0) != 0);
      design.m_pglobal->defer_build_frame(design.m_pcontext.get());
      unsigned char uchGreen = 0;
      const auto build_changed = [&]()
      {
         design.m_pglobal->redraw_views();
         auto & player = design.m_pglobal->m_pproject->m_layera[0];
         player->m_bChanged = true;
         player->m_iOffsetX = (player->m_iOffsetX + 1) % 2;
         if (state.range(0) >= 2)
         {
            ::pointer < ::boxes_layer > pscreen = player;
            pscreen->m_coloraBox[0] = ::color::color(40, uchGreen++, 200, 255);
         }
         design.m_pglobal->defer_build_frame(design.m_pcontext.get());
      };
      if (state.range(0) == 3)
      {
         build_changed();
      }
      for (auto _ : state)
      {
         build_changed();
      }
   }


   // The first build of a design: every layer drawn from nothing, inside the timed loop.
   void BM_frame_build_8k_cold(benchmark::State & state)
   {
      frame_design design(true);
      for (auto _ : state)
      {
         state.PauseTiming();
         design.start_cold();
         state.ResumeTiming();
         design.m_pglobal->defer_build_frame(design.m_pcontext.get());
      }
   }


   void BM_frame_export_8k(benchmark::State & state)
   {
      const char * pszaFile[] = { "frame_bench.png", "frame_bench.tga", "frame_bench.jpg", "frame_bench.bmp", "frame_bench.psd" };
      frame_design design(state.range(1) != 0);
      auto strPath = (std::filesystem::temp_directory_path() / pszaFile[state.range(0)]).string();
      design.export_to(state.range(0), strPath);
      for (auto _ : state)
      {
         design.export_to(state.range(0), strPath);
      }
      state.SetLabel(pszaFile[state.range(0)]);
      std::filesystem::remove(strPath);
   }


   // The picture an export encodes: the built frame, for PNG over black.
   ::pointer < ::image::image > exported_picture(frame_design & design, const ::image::save_options & saveoptions)
   {
      design.m_pglobal->defer_build_frame(design.m_pcontext.get());
      ::pointer < ::image::image > pimage = design.m_pglobal->m_pimageFrame;
      if (saveoptions.format != e_image_format_png)
      {
         return pimage;
      }
      pimage = picture_codec::create_image(design.m_pglobal, pimage->m_size);
      pimage->map();
      compose_over_background(pimage, design.m_pglobal->m_pimageFrame, 0xff000000u);
      return pimage;
   }


   // The frame an export writes (for PNG the frame over black, as exported) encoded into memory
   // each time; with bWrite its bytes then go to a file with one fwrite.
   void encode_exported_frame(benchmark::State & state, bool bWrite)
   {
      const char * pszaExtension[] = { "png", "tga", "jpg", "bmp" };
      frame_design design(state.range(1) != 0);
      ::image::save_options saveoptions;
      export_save_options(pszaExtension[state.range(0)], saveoptions);
      auto pimage = exported_picture(design, saveoptions);
      auto strPath = (std::filesystem::temp_directory_path() / (std::string("frame_bench_write.") + pszaExtension[state.range(0)])).string();
      for (auto _ : state)
      {
         ::memory memory;
         picture_codec::encode(design.m_pglobal, memory, pimage, saveoptions);
         benchmark::DoNotOptimize(memory.data());
         if (!bWrite)
         {
            continue;
         }
         FILE * pfile = std::fopen(strPath.c_str(), "wb");
         if (pfile == nullptr)
         {
            state.SkipWithError("the file cannot be created");
            break;
         }
         std::fwrite(memory.data(), 1, (size_t) memory.size(), pfile);
         std::fclose(pfile);
      }
      state.SetLabel(pszaExtension[state.range(0)]);
      if (bWrite)
      {
         std::filesystem::remove(strPath);
      }
   }


   // The reference of an export: the encoder alone, into memory.
   void BM_frame_encode_8k(benchmark::State & state)
   {
      encode_exported_frame(state, false);
   }


   // What an export cannot do without: the encoder, then writing its bytes. On this machine the
   // write alone of an 8K BMP varies from 0.13 s to 1.7 s with the disk's load.
   void BM_frame_encode_write_8k(benchmark::State & state)
   {
      encode_exported_frame(state, true);
   }


   // The reference: one copy of the 8K raster's pixels.
   void BM_frame_reference_copy_8k(benchmark::State & state)
   {
      std::vector < unsigned int > source((size_t) FRAME_BENCH_WIDTH * FRAME_BENCH_HEIGHT, 0xFF204060u);
      std::vector < unsigned int > target(source.size());
      for (auto _ : state)
      {
         std::memcpy(target.data(), source.data(), source.size() * 4);
         benchmark::DoNotOptimize(target.data());
      }
   }


} // namespace


BENCHMARK(BM_frame_build_8k)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_frame_build_8k_cold)->Unit(benchmark::kMillisecond)->Iterations(2);
// Arguments: the format (PNG, TGA, JPEG, BMP, PSD), then the design as above.
BENCHMARK(BM_frame_export_8k)->ArgsProduct({ { 0, 1, 2, 3, 4 }, { 0, 1 } })->Unit(benchmark::kMillisecond)->Iterations(2);
// Arguments: the format (PNG, TGA, JPEG, BMP), then the design.
BENCHMARK(BM_frame_encode_8k)->ArgsProduct({ { 0, 1, 2, 3 }, { 0, 1 } })->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_frame_encode_write_8k)->ArgsProduct({ { 0, 1, 2, 3 }, { 0, 1 } })->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_frame_reference_copy_8k)->Unit(benchmark::kMillisecond)->Iterations(5);

#endif
