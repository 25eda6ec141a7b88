// The live output of the 60 x 34 cabinet design on the 8K raster, full screen at 1920 x 1080:
// its screen drawn continuously for 10 s while the design does not change, into a picture as
// the window's graphics thread draws it (unpaced). Against copying the visible 1920 x 1080
// part of the 8K frame once per frame, in the same run. Windows lane only: GDI+ draws it.
#ifdef _WIN32


#include "every_overlay.h"
#include "host_picture.h"
#include "led_design/canvas/LiveOutputScreen.h"
#include "led_design/canvas/MainImpact.h"
#include "led_design/document/Global.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"
#include "veru/user/interaction/interaction.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>


namespace
{


   constexpr int LIVE_MONITOR_WIDTH = 1920;
   constexpr int LIVE_MONITOR_HEIGHT = 1080;
   constexpr int LIVE_RASTER_WIDTH = 7680;
   constexpr int LIVE_RASTER_HEIGHT = 4320;
   constexpr double LIVE_RUN_SECONDS = 10.0;


   // The live-output screen on a host of the monitor's size over the 8K design.
   class live_output_scene :
      public ::led_design_bench::host_picture
   {
   public:


      ::pointer < ::Global > m_pglobal = ::pointer < ::Global >::adopt(new ::Global());
      ::pointer < ::LiveOutputScreen > m_pscreen;


      live_output_scene() :
         host_picture({ LIVE_MONITOR_WIDTH, LIVE_MONITOR_HEIGHT })
      {

         m_pglobal->m_pcontext = m_programmatter.m_papplication.m_p;

         auto pproject = ::pointer < ::project >::adopt(new ::project(m_pglobal));

         pproject->m_pcontext = m_pglobal->m_pcontext;

         pproject->m_layera.clear();

         pproject->m_iWidth = LIVE_RASTER_WIDTH;

         pproject->m_iHeight = LIVE_RASTER_HEIGHT;

         m_pglobal->m_pproject = pproject;

         ::pointer < ::boxes_layer > player = pproject->create_layer(e_layer_type_screen);

         ::led_design_bench::show_every_overlay(*player);

         pproject->m_layera.add(player.m_p);

         pproject->set_selected(0);

         m_pscreen = ::pointer < ::LiveOutputScreen >::adopt(new ::LiveOutputScreen(m_phost, m_pglobal));

         m_pscreen->cover({ LIVE_MONITOR_WIDTH, LIVE_MONITOR_HEIGHT });

      }


      ~live_output_scene()
      {

         m_pscreen->dispose();

         m_phost->m_pappearance.release();

         m_pglobal->m_pproject.release();

         m_pglobal->m_pimageFrame.release();

      }


   };


   // Frames one after another for the run's length: the mean interval is the iteration's time,
   // the rate and the 99th percentile of the intervals are counters.
   void BM_live_output_8k_steady(::benchmark::State & state)
   {

      live_output_scene scene;

      // The first frame builds the 8K frame picture; a steady frame reuses it.
      for (int i = 0; i < 3; i++)
      {

         scene.draw_frame();

      }

      for (auto _ : state)
      {

         std::vector < double > intervals;

         const auto start = std::chrono::steady_clock::now();

         auto last = start;

         for (;;)
         {

            scene.draw_frame();

            const auto now = std::chrono::steady_clock::now();

            intervals.push_back(std::chrono::duration < double >(now - last).count());

            last = now;

            if (std::chrono::duration < double >(now - start).count() >= LIVE_RUN_SECONDS)
            {

               break;

            }

         }

         const double dSeconds = std::chrono::duration < double >(last - start).count();

         state.SetIterationTime(dSeconds / (double) intervals.size());

         std::sort(intervals.begin(), intervals.end());

         const auto iPercentile = std::min(intervals.size() - 1, (size_t) ((double) intervals.size() * 0.99));

         state.counters["frames_per_second"] = (double) intervals.size() / dSeconds;

         state.counters["frame_interval_p99_ms"] = intervals[iPercentile] * 1000.0;

         state.counters["frames"] = (double) intervals.size();

      }

      auto pimageFrame = scene.m_pglobal->m_pimageFrame;

      if (!pimageFrame || pimageFrame->m_size.cx != LIVE_RASTER_WIDTH)
      {

         state.SkipWithError("the 8K frame was not built");

         return;

      }

      // One design pixel is one monitor pixel from the top left corner.
      for (auto point : { ::point_type < int >{ 0, 0 }, ::point_type < int >{ 960, 540 }, ::point_type < int >{ 1919, 1079 } })
      {

         if (*scene.m_pimage->pixel_address(point.x, point.y) != *pimageFrame->pixel_address(point.x, point.y))
         {

            state.SkipWithError("the live output does not show the design at scale 1");

         }

      }

   }


   // The least a frame does: the monitor's part of the 8K frame copied row by row.
   void BM_live_output_reference_copy_1080(::benchmark::State & state)
   {

      std::vector < unsigned int > source((size_t) LIVE_RASTER_WIDTH * LIVE_RASTER_HEIGHT, 0xFF204060u);

      std::vector < unsigned int > target((size_t) LIVE_MONITOR_WIDTH * LIVE_MONITOR_HEIGHT);

      for (auto _ : state)
      {

         for (int y = 0; y < LIVE_MONITOR_HEIGHT; y++)
         {

            std::memcpy(target.data() + (size_t) y * LIVE_MONITOR_WIDTH, source.data() + (size_t) y * LIVE_RASTER_WIDTH, LIVE_MONITOR_WIDTH * sizeof(unsigned int));

         }

         ::benchmark::DoNotOptimize(target.data());

         ::benchmark::ClobberMemory();

      }

   }


} // namespace


BENCHMARK(BM_live_output_8k_steady)->Unit(::benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_live_output_reference_copy_1080)->Unit(::benchmark::kMillisecond);


#endif
