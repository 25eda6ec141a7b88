#include "veru/factory/factory.h"
#include "veru/graphics/graphics.h"
#include "veru/platform/system.h"
#include "windowing_win32/graphics/buffer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>


void node_windows_factory(::factory::factory * pfactory);


namespace
{


   constexpr int g_iFrameWidth = 1920;
   constexpr int g_iFrameHeight = 1080;


   // One full HD frame published through the shared mapping, header and scan lines.
   void BM_BitmapSourcePublishFrame(benchmark::State & state)
   {

      auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

      node_windows_factory(psystem->m_pfactoryProcess);

      auto pbuffer = ::pointer < ::windowing_win32::buffer >::adopt(new ::windowing_win32::buffer());

      pbuffer->set_bitmap_source("bench-frame");

      std::vector < unsigned int > pixels((size_t) g_iFrameWidth * g_iFrameHeight, 0xFF336699u);

      const ::graphics::pixel_block block{ g_iFrameWidth, g_iFrameHeight, g_iFrameWidth * 4, pixels.data() };

      for (auto _ : state)
      {

         benchmark::DoNotOptimize(pbuffer->update_bitmap_source(block));

      }

      state.SetBytesProcessed((long long) state.iterations() * g_iFrameWidth * g_iFrameHeight * 4);

      pbuffer->close_bitmap_source();

   }


   // The reference: the same bytes copied from memory to memory in one piece.
   void BM_BitmapSourceMemcpyReference(benchmark::State & state)
   {

      std::vector < unsigned int > pixels((size_t) g_iFrameWidth * g_iFrameHeight, 0xFF336699u);

      std::vector < unsigned char > target(24 + pixels.size() * 4);

      for (auto _ : state)
      {

         std::memcpy(target.data() + 24, pixels.data(), pixels.size() * 4);

         benchmark::ClobberMemory();

      }

      state.SetBytesProcessed((long long) state.iterations() * g_iFrameWidth * g_iFrameHeight * 4);

   }


} // namespace


BENCHMARK(BM_BitmapSourcePublishFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BitmapSourceMemcpyReference)->Unit(benchmark::kMicrosecond);
