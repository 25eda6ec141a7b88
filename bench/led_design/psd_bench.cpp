// The layered PSD of the 8K raster with three full layers, against one fwrite of the same bytes.
#include "led_design/psd/psd_saver.h"
#include "veru/file/path.h"

#include "one_fwrite.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>


namespace
{


   constexpr int BENCH_RASTER_WIDTH = 7680;
   constexpr int BENCH_RASTER_HEIGHT = 4320;


   std::string bench_psd_path()
   {

      return (std::filesystem::temp_directory_path() / "led_design_bench.psd").string();

   }


   ::pointer < ::PSDSaver > three_layers(const std::vector < unsigned int > & pixels)
   {

      auto psaver = ::pointer < ::PSDSaver >::adopt(new ::PSDSaver());

      for (const char * pszName : { "Screen 1", "Screen 2", "Picture" })
      {

         psaver->add_layer_image(0, 0, BENCH_RASTER_WIDTH, BENCH_RASTER_HEIGHT, pixels.data(), BENCH_RASTER_WIDTH * 4, pszName);

      }

      return psaver;

   }


   void BM_psd_8k_three_layers(benchmark::State & state)
   {

      std::vector < unsigned int > pixels((size_t) BENCH_RASTER_WIDTH * BENCH_RASTER_HEIGHT, 0x80402010u);

      for (auto _ : state)
      {

         auto psaver = three_layers(pixels);

         psaver->save(pixels.data(), BENCH_RASTER_WIDTH, BENCH_RASTER_HEIGHT, BENCH_RASTER_WIDTH * 4, bench_psd_path().c_str());

      }

   }


   void BM_psd_8k_bytes_one_fwrite(benchmark::State & state)
   {

      std::vector < unsigned int > pixels((size_t) BENCH_RASTER_WIDTH * BENCH_RASTER_HEIGHT, 0x80402010u);

      three_layers(pixels)->save(pixels.data(), BENCH_RASTER_WIDTH, BENCH_RASTER_HEIGHT, BENCH_RASTER_WIDTH * 4, bench_psd_path().c_str());

      led_design_bench::write_the_same_bytes_with_one_fwrite(state, bench_psd_path());

   }


} // namespace


BENCHMARK(BM_psd_8k_three_layers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_psd_8k_bytes_one_fwrite)->Unit(benchmark::kMillisecond)->Iterations(3);
