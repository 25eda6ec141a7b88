#pragma once

#include <atomic>

class plex_heap_alloc_sync;
namespace heap { class allocator; }

// One size class of a pool table: its sub-pools (one, as the table makes them) and its counters.
class plex_heap_alloc
{
public:

   ::plex_heap_alloc_sync ** m_psynca = nullptr;
   ::heap::allocator * m_pallocator;
   // Pick the sub-pool; updated without a lock, any value selects a valid one.
   std::atomic<int> m_iAllocCount{0};
   std::atomic<int> m_iFreeCount{0};
   long long m_iSyncCount = 0;
   int m_iBlockSize;

   plex_heap_alloc(::heap::allocator * pallocator, int iBlockSize, int iBlocksPerChunk);
   ~plex_heap_alloc();

   void * alloc();
   void free(void * p);

   void free_chunks();

private:

   int next_sub_pool(std::atomic<int> & iCounter);

};
