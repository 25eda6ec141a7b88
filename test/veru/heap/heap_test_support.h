#pragma once

#include "../exception/thrown_test_support.h"
#include "veru/heap/allocator.h"
#include "veru/heap/block_header.h"
#include "veru/heap/global_allocation.h"
#include "veru/heap/memory.h"
#include "veru/heap/std_heap.h"
#include "veru/exception/exception.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace heap_test
{

   // The header lies before what the allocation handed out: reached by address, not by indexing.
   inline const unsigned char * before(const void * p, int iBack)
   {
      return reinterpret_cast<const unsigned char *>(reinterpret_cast<std::uintptr_t>(p) - static_cast<std::uintptr_t>(iBack));
   }

   inline unsigned char header_byte(const void * p, int iBack)
   {
      return *before(p, iBack);
   }

   inline std::uint32_t header_size_low(const void * p)
   {
      std::uint32_t u;
      std::memcpy(&u, before(p, 16), 4);
      return u;
   }

   inline bool is_aligned(const void * p, std::uintptr_t uAlign)
   {
      return reinterpret_cast<std::uintptr_t>(p) % uAlign == 0;
   }

   // The size class a pool block came from, from what the heap says is usable.
   inline memsize aligned_class_of(const void * p, memsize sizeActual)
   {
      return sizeActual + header_byte(p, 32);
   }

   inline memsize unaligned_class_of(memsize sizeActual)
   {
      return sizeActual + ::heap::header_size;
   }

   inline bool heap0_has_pools()
   {
      auto pmemory = ::heap::get_memory(::heap::e_heap_default);
      return pmemory && pmemory->m_pheap->m_ptable;
   }

   // The system allocator, watched: a real allocator underneath, with the calls counted.
   class counting_allocator :
      public ::heap::allocator
   {
   public:

      ::heap::allocator * m_pallocator = ::heap::get_system_allocator();
      int m_iAllocateCount = 0;
      // Answers null, as an allocator with nothing left does.
      bool m_bRefuse = false;
      int m_iReallocateCount = 0;
      int m_iFreeCount = 0;
      void * m_pLastAllocated = nullptr;
      void * m_pLastFreed = nullptr;

      void * allocate(memsize size, memsize * psizeActual = nullptr, int iReserved = 0) override
      {
         m_iAllocateCount++;
         m_pLastAllocated = m_bRefuse ? nullptr : m_pallocator->allocate(size, psizeActual);
         return m_pLastAllocated;
      }

      void * reallocate(void * p, memsize size, int iReserved = 0) override
      {
         m_iReallocateCount++;
         return m_pallocator->reallocate(p, size);
      }

      void free(void * p, int iReserved = 0) override
      {
         m_iFreeCount++;
         m_pLastFreed = p;
         m_pallocator->free(p);
      }

      memsize size(void * p) override
      {
         return m_pallocator->size(p);
      }

      bool is_usable() override
      {
         return true;
      }

   };


} // namespace heap_test
