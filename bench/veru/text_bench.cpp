// Two-pass conversions (measure, then convert) over mixed-width text.
#include "veru/text/utf16_to_utf8.h"
#include "veru/text/utf8_to_utf16.h"
#include "veru/text/utf8_validity.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

   std::string mixed_text(long long iRepeat)
   {
      std::string str;
      for (long long i = 0; i < iRepeat; i++)
      {
         str += "path/caf\xC3\xA9-\xE2\x82\xAC-\xF0\x9F\x98\x80;";
      }
      return str;
   }

   void text_utf8_to_utf16(benchmark::State & state)
   {
      std::string str = mixed_text(state.range(0));
      std::vector < wd16_character > buffer;
      for (auto _ : state)
      {
         long long iUnits = utf8_to_utf16_length(str.data(), (long long) str.size());
         buffer.resize((std::size_t) iUnits + 1);
         benchmark::DoNotOptimize(utf8_to_utf16(buffer.data(), str.data(), (long long) str.size()));
      }
      state.SetBytesProcessed(state.iterations() * (long long) str.size());
   }

   void text_utf16_to_utf8(benchmark::State & state)
   {
      std::string str = mixed_text(state.range(0));
      std::vector < wd16_character > wide((std::size_t) utf8_to_utf16_length(str.data(), (long long) str.size()) + 1);
      long long iUnits = utf8_to_utf16(wide.data(), str.data(), (long long) str.size());
      std::string strOut;
      for (auto _ : state)
      {
         long long iBytes = utf16_to_utf8_length(wide.data(), iUnits);
         strOut.resize((std::size_t) iBytes + 1);
         benchmark::DoNotOptimize(utf16_to_utf8(strOut.data(), wide.data(), iUnits));
      }
      state.SetBytesProcessed(state.iterations() * (long long) str.size());
   }

   void text_is_valid_utf8(benchmark::State & state)
   {
      std::string str = mixed_text(state.range(0));
      for (auto _ : state)
      {
         benchmark::DoNotOptimize(is_valid_utf8(str.data(), (long long) str.size()));
      }
      state.SetBytesProcessed(state.iterations() * (long long) str.size());
   }

}

BENCHMARK(text_utf8_to_utf16)->Arg(1)->Arg(100)->Arg(10000);
BENCHMARK(text_utf16_to_utf8)->Arg(1)->Arg(100)->Arg(10000);
BENCHMARK(text_is_valid_utf8)->Arg(1)->Arg(100)->Arg(10000);
