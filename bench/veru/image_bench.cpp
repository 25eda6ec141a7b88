#include "veru/image/image.h"
#include "veru/draw2d/task_tool_item.h"
#include "veru/image/two_pass_scale.h"

#include <benchmark/benchmark.h>

#include <cstring>


namespace
{


   constexpr int c_iWidth8k = 7680;
   constexpr int c_iHeight8k = 4320;


   ::pointer < ::image::image > half_transparent_8k(unsigned int uPixel)
   {

      auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());

      pimage->create({ c_iWidth8k, c_iHeight8k });

      pimage->map();

      pimage->clear(uPixel);

      return pimage;

   }


   // The reference: a plain copy of the same bytes, row by row.
   void ImageCopyReference8k(benchmark::State & state)
   {

      auto psource = half_transparent_8k(0x80404040u);

      auto pimage = half_transparent_8k(0xff000000u);

      for (auto _ : state)
      {

         for (int y = 0; y < c_iHeight8k; y++)
         {

            std::memcpy(pimage->pixel_address(0, y), psource->pixel_address(0, y), (size_t) c_iWidth8k * 4);

         }

         benchmark::ClobberMemory();

      }

   }


   // Source-over of a half-transparent 8K picture onto an opaque one.
   void ImageBlendFast8k(benchmark::State & state)
   {

      auto psource = half_transparent_8k(0x80404040u);

      auto pimage = half_transparent_8k(0xff000000u);

      for (auto _ : state)
      {

         pimage->blend_fast({ 0, 0 }, psource, { 0, 0 }, pimage->m_size);

         benchmark::ClobberMemory();

      }

   }


   // The row blend of the drawing department's tasks, all rows in one item, at full opacity (0)
   // or faded (1).
   void TaskRowBlend8k(benchmark::State & state)
   {

      auto psource = half_transparent_8k(0x80404040u);

      auto pimage = half_transparent_8k(0xff000000u);

      ::draw2d::task_tool_item item;

      item.m_pSource = (const unsigned char *) psource->m_pimage32;

      item.m_pDestination = (unsigned char *) pimage->m_pimage32;

      item.m_iRowWidth = c_iWidth8k;

      item.m_iSourceStride = psource->m_iScan;

      item.m_iDestinationStride = pimage->m_iScan;

      item.m_iRowStep = 1;

      item.m_iEndRow = c_iHeight8k;

      item.m_uchOpacity = state.range(0) == 0 ? 255 : 128;

      for (auto _ : state)
      {

         item.run();

         benchmark::ClobberMemory();

      }

   }


   void ImageDownscaleHalf8k(benchmark::State & state)
   {

      auto psource = half_transparent_8k(0x80404040u);

      auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());

      pimage->create({ c_iWidth8k / 2, c_iHeight8k / 2 });

      pimage->map();

      ::image::C2PassScale scale;

      for (auto _ : state)
      {

         scale.resample(pimage->m_pimage32, pimage->m_uChannelMap, pimage->m_size.cx, pimage->m_size.cy, pimage->m_iScan,
            psource->m_pimage32, c_iWidth8k, c_iHeight8k, psource->m_iScan);

         benchmark::ClobberMemory();

      }

   }


   void ImageRotateQuarter8k(benchmark::State & state)
   {

      auto psource = half_transparent_8k(0x80404040u);

      auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());

      for (auto _ : state)
      {

         pimage->rotate_from(psource, 3.141592653589793 / 2.0, 1.0);

         benchmark::ClobberMemory();

      }

   }


} // namespace


BENCHMARK(ImageCopyReference8k)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageBlendFast8k)->Unit(benchmark::kMillisecond);
BENCHMARK(TaskRowBlend8k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageDownscaleHalf8k)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageRotateQuarter8k)->Unit(benchmark::kMillisecond);
