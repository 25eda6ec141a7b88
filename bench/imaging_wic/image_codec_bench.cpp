#include "imaging_wic/image/image_context.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/handler_manager/com_apartment.h"
#include "veru/image/image.h"
#include "veru/memory/memory.h"
#include "veru/platform/system.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <vector>


void imaging_wic_factory(::factory::factory * pfactory);


namespace
{


   constexpr int g_iCodecWidth = 7680;
   constexpr int g_iCodecHeight = 4320;


   // The 8K raster of an LED wall frame: smooth gradients with an opaque alpha.
   class codec_bench_pictures
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::imaging_wic::image_context > m_pcontext;
      ::pointer < ::image::image > m_pimage;
      // The encoded picture of each format, for the decoding runs.
      ::memory m_memoryaEncoded[6];


      codec_bench_pictures()
      {

         ::operating_system::initialize_single_threaded_apartment();

         m_psystem->m_pfactoryProcess->add_factory_item < ::image::image, ::image::image >();

         imaging_wic_factory(m_psystem->m_pfactoryProcess);

         ::pointer < ::image::image_context > pcontext;

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), pcontext);

         m_pcontext = pcontext;

         m_pimage = m_pcontext->create_image({ g_iCodecWidth, g_iCodecHeight }, nullptr, -1, 1);

         for (int y = 0; y < g_iCodecHeight; y++)
         {

            auto p = m_pimage->pixel_address(0, y);

            for (int x = 0; x < g_iCodecWidth; x++)
            {

               p[x] = 0xFF000000u | (unsigned int) (((x >> 5) & 0xff) << 16) | (unsigned int) (((y >> 4) & 0xff) << 8) | (unsigned int) (((x + y) >> 6) & 0xff);

            }

         }

      }


      ::memory encode(int iFormat)
      {

         ::memory memory;

         m_pcontext->encode_image(memory, m_pimage, { iFormat, iFormat == e_image_format_jpeg ? 90 : -1 });

         return memory;

      }


   };


   codec_bench_pictures & codec_pictures()
   {

      static codec_bench_pictures * s_ppictures = new codec_bench_pictures();

      return *s_ppictures;

   }


   // Argument: the format code (1 PNG, 2 BMP, 4 JPEG at 90, 5 TGA).
   void PictureEncodeWic(benchmark::State & state)
   {

      auto & p = codec_pictures();

      ::memory memory;

      for (auto _ : state)
      {

         memory = p.encode((int) state.range(0));

      }

      state.counters["bytes"] = (double) memory.size();

      p.m_memoryaEncoded[state.range(0)] = memory;

   }


   void PictureDecodeWic(benchmark::State & state)
   {

      auto & p = codec_pictures();

      auto & memoryEncoded = p.m_memoryaEncoded[state.range(0)];

      if (memoryEncoded.is_empty())
      {

         memoryEncoded = p.encode((int) state.range(0));

      }

      for (auto _ : state)
      {

         auto pimage = p.m_pcontext->new_image();

         ::memory memory(memoryEncoded);

         p.m_pcontext->_decode_image(pimage, memory);

         if (!pimage->is_ok())
         {

            state.SkipWithError("not decoded");

            break;

         }

      }

   }


   // The reference: zlib at level 1 over the same raw pixels, as a PNG encoder's deflate at its fastest.
   void PictureZlibLevel1Reference(benchmark::State & state)
   {

      auto & p = codec_pictures();

      uLong uSource = (uLong) g_iCodecWidth * g_iCodecHeight * 4;

      std::vector < Bytef > bytes(compressBound(uSource));

      for (auto _ : state)
      {

         uLongf uCompressed = (uLongf) bytes.size();

         compress2(bytes.data(), &uCompressed, (const Bytef *) p.m_pimage->m_pimage32, uSource, 1);

         benchmark::DoNotOptimize(uCompressed);

      }

   }


} // namespace


BENCHMARK(PictureEncodeWic)->Arg(e_image_format_png)->Arg(e_image_format_jpeg)->Arg(e_image_format_bmp)->Arg(e_image_format_tga)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(PictureDecodeWic)->Arg(e_image_format_png)->Arg(e_image_format_jpeg)->Arg(e_image_format_bmp)->Arg(e_image_format_tga)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(PictureZlibLevel1Reference)->Unit(benchmark::kMillisecond)->Iterations(2);
