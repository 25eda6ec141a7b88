// Small blocks through the framework's heap 0 (pools) against the C run-time allocator.
#include "veru/heap/global_allocation.h"
#include "veru/heap/memory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace
{

   constexpr int g_iBatch = 1000;

   void heap_operator_new_one(benchmark::State & state)
   {
      auto size = static_cast<std::size_t>(state.range(0));
      for (auto _ : state)
      {
         void * p = ::operator new(size);
         benchmark::DoNotOptimize(p);
         ::operator delete(p);
      }
   }

   void heap_memory_allocate_one(benchmark::State & state)
   {
      auto pmemory = ::heap::get_memory(::heap::e_heap_default);
      memsize size = state.range(0);
      for (auto _ : state)
      {
         void * p = pmemory->allocate(size);
         benchmark::DoNotOptimize(p);
         pmemory->free(p);
      }
   }

   void malloc_one(benchmark::State & state)
   {
      auto size = static_cast<std::size_t>(state.range(0));
      for (auto _ : state)
      {
         void * p = std::malloc(size);
         benchmark::DoNotOptimize(p);
         std::free(p);
      }
   }

   // A thousand live blocks at once, freed in the order they were made.
   void heap_operator_new_batch(benchmark::State & state)
   {
      auto size = static_cast<std::size_t>(state.range(0));
      std::vector<void *> blocks(g_iBatch);
      for (auto _ : state)
      {
         for (auto & p : blocks)
         {
            p = ::operator new(size);
         }
         benchmark::DoNotOptimize(blocks.data());
         for (auto p : blocks)
         {
            ::operator delete(p);
         }
      }
      state.SetItemsProcessed(state.iterations() * g_iBatch);
   }

   void malloc_batch(benchmark::State & state)
   {
      auto size = static_cast<std::size_t>(state.range(0));
      std::vector<void *> blocks(g_iBatch);
      for (auto _ : state)
      {
         for (auto & p : blocks)
         {
            p = std::malloc(size);
         }
         benchmark::DoNotOptimize(blocks.data());
         for (auto p : blocks)
         {
            std::free(p);
         }
      }
      state.SetItemsProcessed(state.iterations() * g_iBatch);
   }

} // namespace

BENCHMARK(heap_operator_new_one)->Arg(16)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(heap_memory_allocate_one)->Arg(16)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(malloc_one)->Arg(16)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(heap_operator_new_batch)->Arg(16)->Arg(256);
BENCHMARK(malloc_batch)->Arg(16)->Arg(256);
// Every thread meets the same lock of a size class; the run-time allocator keeps per-thread caches.
BENCHMARK(heap_operator_new_one)->Arg(64)->Threads(4);
BENCHMARK(malloc_one)->Arg(64)->Threads(4);
