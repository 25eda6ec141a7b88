#include "veru/heap/plex_heap_alloc_sync.h"

#include "veru/heap/allocator.h"
#include "veru/heap/critical_section.h"
#include "veru/heap/global_allocation.h"
#include "veru/heap/heap_exception.h"
#include "veru/heap/management.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{

   void * & next_of(void * p)
   {
      return *static_cast<void **>(p);
   }

} // namespace

plex_heap_alloc_sync::plex_heap_alloc_sync(::heap::allocator * pallocator, unsigned int uBlockSize, unsigned int uBlocksPerChunk) :
   m_pallocator(pallocator),
   m_uBlockSize(uBlockSize < 8 ? 8 : uBlockSize),
   m_uBlocksPerChunk(uBlocksPerChunk > 1 ? uBlocksPerChunk : 4)
{
   new_critical_section(&m_pcriticalsection);
}

plex_heap_alloc_sync::~plex_heap_alloc_sync()
{
   free_chunks();
   delete_critical_section(m_pcriticalsection);
}

void * plex_heap_alloc_sync::alloc()
{
   ::heap::critical_section_guard guard(m_pcriticalsection);
   if (!m_pfreeList && !grow())
   {
      return nullptr;
   }
   void * p = m_pfreeList;
   m_pfreeList = next_of(p);
   std::memset(p, 0, m_uBlockSize);
   return p;
}

void plex_heap_alloc_sync::free(void * p)
{
   if (reinterpret_cast<std::uintptr_t>(p) < 0x10000)
   {
      return;
   }
   ::heap::critical_section_guard guard(m_pcriticalsection);
   next_of(p) = m_pfreeList;
   m_pfreeList = p;
}

void plex_heap_alloc_sync::free_chunks()
{
   ::heap::critical_section_guard guard(m_pcriticalsection);
   while (m_pchunkList)
   {
      void * pchunk = m_pchunkList;
      m_pchunkList = next_of(pchunk);
      m_pallocator->free(pchunk);
   }
   m_pfreeList = nullptr;
}

// Called with the lock held.
bool plex_heap_alloc_sync::grow()
{
   if (auto pmanagement = ::heap::get_management())
   {
      pmanagement->on_chunk(m_uBlockSize);
   }
   if (m_uBlockSize == 0 || m_uBlocksPerChunk == 0)
   {
      ::heap::throw_bad_argument();
   }
   auto size = static_cast<memsize>(m_uBlockSize) * m_uBlocksPerChunk + 16;
   auto pchunk = static_cast<unsigned char *>(m_pallocator->allocate(size));
   if (!pchunk)
   {
      return false;
   }
   next_of(pchunk) = m_pchunkList;
   m_pchunkList = pchunk;
   // Each block links to the one before it; the last block becomes the head.
   auto pblock = pchunk + 8;
   for (unsigned int u = 0; u < m_uBlocksPerChunk; u++, pblock += m_uBlockSize)
   {
      next_of(pblock) = m_pfreeList;
      m_pfreeList = pblock;
   }
   return true;
}

plex_heap_alloc_sync * plex_heap_alloc_sync::create(::heap::allocator * pallocator, unsigned int uBlockSize, unsigned int uBlocksPerChunk)
{
   void * p = std::malloc(sizeof(plex_heap_alloc_sync));
   if (!p)
   {
      return nullptr;
   }
   return new (p) plex_heap_alloc_sync(pallocator, uBlockSize, uBlocksPerChunk);
}

void plex_heap_alloc_sync::destroy(plex_heap_alloc_sync * p)
{
   if (!p)
   {
      return;
   }
   p->~plex_heap_alloc_sync();
   std::free(p);
}
