// Growth by small appends (one reallocation per 4 KiB) and line reading over a memory file.
#include "veru/file/memory_file.h"
#include "veru/memory/memory.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

   void memory_append_small(benchmark::State & state)
   {
      const char szChunk[] = "0123456789abcdef";
      for (auto _ : state)
      {
         ::memory memory;
         for (long long i = 0; i < state.range(0); i++)
         {
            memory.append(szChunk, 16);
         }
         benchmark::DoNotOptimize(memory.data());
      }
      state.SetBytesProcessed(state.iterations() * state.range(0) * 16);
   }

   void std_string_append_small(benchmark::State & state)
   {
      const char szChunk[] = "0123456789abcdef";
      for (auto _ : state)
      {
         std::string str;
         for (long long i = 0; i < state.range(0); i++)
         {
            str.append(szChunk, 16);
         }
         benchmark::DoNotOptimize(str.data());
      }
      state.SetBytesProcessed(state.iterations() * state.range(0) * 16);
   }

   void memory_file_read_line(benchmark::State & state)
   {
      std::string strText;
      for (long long i = 0; i < state.range(0); i++)
      {
         strText += std::string(78, (char) ('a' + i % 26)) + "\r\n";
      }
      for (auto _ : state)
      {
         ::memory_file file(strText.data(), (memsize) strText.size());
         ::memory memory;
         long long iLines = 0;
         while (file.read_line(memory))
         {
            iLines++;
         }
         benchmark::DoNotOptimize(iLines);
      }
      state.SetBytesProcessed(state.iterations() * (long long) strText.size());
   }

} // namespace

BENCHMARK(memory_append_small)->Arg(64)->Arg(65536);
BENCHMARK(std_string_append_small)->Arg(64)->Arg(65536);
BENCHMARK(memory_file_read_line)->Arg(13000);
