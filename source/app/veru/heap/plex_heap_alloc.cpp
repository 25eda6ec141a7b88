#include "veru/heap/plex_heap_alloc.h"

#include "veru/heap/heap_exception.h"
#include "veru/heap/plex_heap_alloc_sync.h"
#include "veru/heap/typed_memory.h"

#include <cstdint>

namespace
{

   using sync_memory = ::heap::operating_system_typed_memory<::plex_heap_alloc_sync *>;

} // namespace

plex_heap_alloc::plex_heap_alloc(::heap::allocator * pallocator, int iBlockSize, int iBlocksPerChunk) :
   m_pallocator(pallocator),
   m_iBlockSize(iBlockSize)
{
   m_psynca = static_cast<::plex_heap_alloc_sync **>(sync_memory::allocate(sizeof(::plex_heap_alloc_sync *), nullptr));
   if (!m_psynca)
   {
      ::heap::throw_no_memory();
   }
   m_psynca[0] = ::plex_heap_alloc_sync::create(pallocator, static_cast<unsigned int>(iBlockSize), static_cast<unsigned int>(iBlocksPerChunk));
   if (!m_psynca[0])
   {
      sync_memory::free(m_psynca);
      ::heap::throw_no_memory();
   }
   m_iSyncCount = 1;
}

plex_heap_alloc::~plex_heap_alloc()
{
   for (long long i = 0; i < m_iSyncCount; i++)
   {
      ::plex_heap_alloc_sync::destroy(m_psynca[i]);
   }
   sync_memory::free(m_psynca);
}

int plex_heap_alloc::next_sub_pool(std::atomic<int> & iCounter)
{
   int iCount = static_cast<int>(m_iSyncCount);
   // The table makes one sub-pool per class: the counter then stays 0, with no division.
   if (iCount == 1)
   {
      return 0;
   }
   int i = iCounter.load(std::memory_order_relaxed) % iCount;
   iCounter.store((i + 1) % iCount, std::memory_order_relaxed);
   return i;
}

void * plex_heap_alloc::alloc()
{
   return m_psynca[next_sub_pool(m_iAllocCount)]->alloc();
}

void plex_heap_alloc::free(void * p)
{
   int i = next_sub_pool(m_iFreeCount);
   if (reinterpret_cast<std::uintptr_t>(p) < 0x10000)
   {
      return;
   }
   m_psynca[i]->free(p);
}

void plex_heap_alloc::free_chunks()
{
   for (long long i = 0; i < m_iSyncCount; i++)
   {
      m_psynca[i]->free_chunks();
   }
}
