#include "veru/heap/plex_heap_alloc_array.h"

#include "veru/heap/allocator.h"
#include "veru/heap/block_header.h"
#include "veru/heap/heap_exception.h"
#include "veru/heap/plex_heap_alloc.h"
#include "veru/heap/typed_memory.h"

#include <cstring>

namespace
{

   using class_memory = ::heap::operating_system_typed_memory<::plex_heap_alloc *>;

   struct size_class
   {
      int m_iBlockSize;
      int m_iBlocksPerChunk;
   };

   constexpr size_class g_sizeclassa[] =
   {
      {32, 256}, {64, 128}, {128, 128}, {256, 128}, {512, 64}, {1024, 64}, {2048, 32}, {4096, 32},
      {8192, 16}, {16384, 16}, {24576, 16}, {32768, 16}, {49152, 16}, {65536, 16}, {131072, 16},
      {262144, 8}, {524288, 8}, {1048576, 4}, {2097152, 2}, {4194304, 2}, {8388608, 2}, {16777216, 2},
   };

   constexpr long long g_iClassCount = sizeof(g_sizeclassa) / sizeof(g_sizeclassa[0]);

} // namespace

plex_heap_alloc_array::plex_heap_alloc_array(::heap::allocator * pallocator, unsigned char uchIndex) :
   m_pallocator(pallocator),
   m_uchIndex(uchIndex)
{
   m_palloca = static_cast<::plex_heap_alloc **>(class_memory::allocate(g_iClassCount * sizeof(::plex_heap_alloc *), nullptr));
   if (!m_palloca)
   {
      ::heap::throw_no_memory();
   }
   for (const auto & sizeclass : g_sizeclassa)
   {
      m_palloca[m_iCount] = new ::plex_heap_alloc(pallocator, sizeclass.m_iBlockSize, sizeclass.m_iBlocksPerChunk);
      m_iCount++;
   }
}

plex_heap_alloc_array::~plex_heap_alloc_array()
{
   for (long long i = m_iCount - 1; i >= 0; i--)
   {
      try
      {
         m_palloca[i]->free_chunks();
      }
      catch (...)
      {
      }
   }
   for (long long i = 0; i < m_iCount; i++)
   {
      delete m_palloca[i];
   }
   class_memory::free(m_palloca);
}

::plex_heap_alloc * plex_heap_alloc_array::find(memsize n) const
{
   for (long long i = 0; i < m_iCount; i++)
   {
      if (m_palloca[i]->m_iBlockSize >= n)
      {
         return m_palloca[i];
      }
   }
   return nullptr;
}

void * plex_heap_alloc_array::alloc(memsize n, memsize * psizeRaw)
{
   if (auto palloc = find(n))
   {
      *psizeRaw = palloc->m_iBlockSize;
      return palloc->alloc();
   }
   return m_pallocator->allocate(n, psizeRaw);
}

void plex_heap_alloc_array::free(void * raw, memsize n)
{
   if (auto palloc = find(n))
   {
      palloc->free(raw);
      return;
   }
   m_pallocator->free(raw);
}

void * plex_heap_alloc_array::realloc(void * raw, memsize nNew, memsize nOld, memsize iAlign)
{
   auto pallocOld = find(nOld);
   auto pallocNew = find(nNew);
   if (pallocNew && pallocNew == pallocOld)
   {
      return raw;
   }
   void * rawNew;
   if (pallocNew)
   {
      rawNew = pallocNew->alloc();
   }
   else if (!pallocOld && iAlign == 0)
   {
      rawNew = m_pallocator->reallocate(raw, nNew);
      if (rawNew && nNew > nOld)
      {
         std::memset(static_cast<unsigned char *>(rawNew) + nOld, 0, static_cast<size_t>(nNew - nOld));
      }
      return rawNew;
   }
   else
   {
      rawNew = m_pallocator->allocate(nNew);
   }
   if (!rawNew)
   {
      return nullptr;
   }
   memsize nCommon = nNew < nOld ? nNew : nOld;
   if (iAlign == 0)
   {
      std::memcpy(rawNew, raw, static_cast<size_t>(nCommon));
   }
   else if (nCommon > iAlign + 39)
   {
      std::memcpy(::heap::aligned_payload(rawNew, iAlign), ::heap::aligned_payload(raw, iAlign), static_cast<size_t>(nCommon - iAlign - 39));
   }
   if (pallocOld)
   {
      pallocOld->free(raw);
   }
   else
   {
      m_pallocator->free(raw);
   }
   return rawNew;
}
