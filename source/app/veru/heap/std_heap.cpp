#include "veru/heap/std_heap.h"

#include "veru/heap/allocator.h"
#include "veru/heap/block_header.h"
#include "veru/heap/global_allocation.h"
#include "veru/heap/heap_exception.h"
#include "veru/heap/plex_heap_alloc_array.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

   // Larger requests fail as out of memory; this keeps the raw-size arithmetic far from overflow.
   constexpr memsize g_sizeMaximumRequest = static_cast<memsize>(1) << 60;

   void check_request(memsize size)
   {
      if (size < 0)
      {
         ::heap::throw_negative_size();
      }
   }

   memsize checked_alignment(memsize iAlign)
   {
      if (iAlign > ::heap::maximum_alignment)
      {
         ::heap::throw_bad_argument();
      }
      return ::heap::normal_alignment(iAlign);
   }

   bool is_known_method(unsigned char uchMethod)
   {
      return uchMethod <= ::heap::e_method_pool_unaligned_system
         || (uchMethod >= ::heap::e_method_runtime_aligned && uchMethod <= ::heap::e_method_system_unaligned);
   }

   bool is_pool_method(unsigned char uchMethod)
   {
      return (uchMethod & 0x80) == 0;
   }

   memsize raw_size(unsigned char uchMethod, memsize size, memsize iAlign)
   {
      return ::heap::is_aligned_method(uchMethod) ? ::heap::aligned_raw_size(size, iAlign) : ::heap::unaligned_raw_size(size);
   }

} // namespace

namespace heap
{

   std_heap::~std_heap()
   {
      delete m_ptable;
   }

   void std_heap::start_pools()
   {
      if (m_ptable)
      {
         return;
      }
      // Heap 0's own table comes from heap 0 while it has no pools yet (run-time blocks).
      m_ptable = new ::plex_heap_alloc_array(m_pallocator, m_uchIndex);
   }

   void * std_heap::allocate_aligned(memsize size, memsize * psizeActual, memsize iAlign, int iReserved)
   {
      check_request(size);
      return allocate_block(m_ptable ? e_method_pool_aligned : e_method_runtime_aligned, size, checked_alignment(iAlign), psizeActual);
   }

   void * std_heap::allocate_debug_aligned(memsize size, memsize * psizeActual, int iBlockKind, const char * pszFile, int iLine, memsize iAlign, int iReserved)
   {
      check_request(size);
      return allocate_block(m_ptable ? e_method_pool_debug_aligned : e_method_system_aligned, size, checked_alignment(iAlign), psizeActual);
   }

   void * std_heap::allocate_unaligned(memsize size, memsize * psizeActual)
   {
      check_request(size);
      return allocate_block(m_ptable ? e_method_pool_unaligned : e_method_runtime_unaligned, size, 0, psizeActual);
   }

   void * std_heap::allocate_unaligned_system(memsize size, memsize * psizeActual)
   {
      check_request(size);
      return allocate_block(m_ptable ? e_method_pool_unaligned_system : e_method_system_unaligned, size, 0, psizeActual);
   }

   void * std_heap::allocate_array(memsize iCount, memsize iElementSize)
   {
      if (iCount < 0 || iElementSize < 0)
      {
         throw_negative_size();
      }
      if (iElementSize != 0 && iCount > g_sizeMaximumRequest / iElementSize)
      {
         return nullptr;
      }
      return allocate(iCount * iElementSize);
   }

   void * std_heap::allocate(memsize size, memsize * psizeActual)
   {
      return allocate_aligned(size, psizeActual, default_alignment);
   }

   void * std_heap::reallocate(void * p, memsize size)
   {
      return reallocate_debug(p, size, 0, nullptr, 0);
   }

   void std_heap::free(void * p)
   {
      free_debug(p, 0);
   }

   memsize std_heap::size(void * p)
   {
      return size_debug(p, 0);
   }

   void * std_heap::allocate_debug(memsize size, int iBlockKind, const char * pszFile, int iLine)
   {
      return allocate_debug_aligned(size, nullptr, iBlockKind, pszFile, iLine, default_alignment);
   }

   void * std_heap::reallocate_debug(void * p, memsize size, int iBlockKind, const char * pszFile, int iLine)
   {
      if (!p)
      {
         return allocate_debug(size, iBlockKind, pszFile, iLine);
      }
      check_request(size);
      if (size > g_sizeMaximumRequest)
      {
         return nullptr;
      }
      block_header header(p);
      if (header.index() != m_uchIndex)
      {
         return move_from_other_heap(p, size);
      }
      auto uchMethod = header.method();
      if (!is_known_method(uchMethod))
      {
         throw_unexpected();
      }
      bool bAligned = is_aligned_method(uchMethod);
      memsize iAlign = bAligned ? normal_alignment(header.alignment()) : 0;
      memsize sizeOld = header.size();
      unsigned char uchOffsetOld = header.offset();
      auto rawNew = static_cast<unsigned char *>(resize_raw(uchMethod, header.raw(),
         raw_size(uchMethod, size, iAlign), raw_size(uchMethod, sizeOld, iAlign), iAlign));
      if (!rawNew)
      {
         return nullptr;
      }
      unsigned char * pNew = bAligned ? aligned_payload(rawNew, iAlign) : rawNew + header_size;
      // A resized raw block may sit at another alignment: the payload moves to its new place.
      unsigned char * pMoved = rawNew + uchOffsetOld;
      if (!is_pool_method(uchMethod) && bAligned && pMoved != pNew)
      {
         std::memmove(pNew, pMoved, static_cast<size_t>(size < sizeOld ? size : sizeOld));
      }
      block_header(pNew).write(rawNew, m_uchIndex, uchMethod, iAlign, size);
      return pNew;
   }

   void std_heap::free_debug(void * p, int iBlockKind)
   {
      if (reinterpret_cast<std::uintptr_t>(p) <= 1023)
      {
         return;
      }
      block_header header(p);
      if (header.index() != m_uchIndex)
      {
         ::simple_memory_free(p);
         return;
      }
      auto uchMethod = header.method();
      auto raw = header.raw();
      if (is_pool_method(uchMethod))
      {
         if (m_ptable)
         {
            m_ptable->free(raw, raw_size(uchMethod, header.size(), normal_alignment(header.alignment())));
         }
         return;
      }
      if (uchMethod == e_method_runtime_aligned || uchMethod == e_method_runtime_unaligned)
      {
         std::free(raw);
         return;
      }
      m_pallocator->free(raw);
   }

   memsize std_heap::size_debug(void * p, int iBlockKind)
   {
      if (reinterpret_cast<std::uintptr_t>(p) < 0x10000)
      {
         return 0;
      }
      return block_header(p).size();
   }

   void * std_heap::allocate_block(unsigned char uchMethod, memsize size, memsize iAlign, memsize * psizeActual)
   {
      if (size > g_sizeMaximumRequest)
      {
         return nullptr;
      }
      bool bAligned = is_aligned_method(uchMethod);
      memsize n = raw_size(uchMethod, size, iAlign);
      memsize sizeRaw = n;
      auto raw = static_cast<unsigned char *>(take_raw(uchMethod, n, &sizeRaw));
      if (!raw)
      {
         return nullptr;
      }
      unsigned char * p = bAligned ? aligned_payload(raw, iAlign) : raw + header_size;
      block_header(p).write(raw, m_uchIndex, uchMethod, iAlign, size);
      if (uchMethod == e_method_system_aligned)
      {
         std::memset(p, 0, static_cast<size_t>(size));
      }
      if (psizeActual)
      {
         *psizeActual = raw + sizeRaw - p;
      }
      return p;
   }

   void * std_heap::take_raw(unsigned char uchMethod, memsize n, memsize * psizeRaw)
   {
      if (is_pool_method(uchMethod))
      {
         return m_ptable->alloc(n, psizeRaw);
      }
      if (uchMethod == e_method_runtime_aligned || uchMethod == e_method_runtime_unaligned)
      {
         return std::malloc(static_cast<size_t>(n));
      }
      return m_pallocator->allocate(n, psizeRaw);
   }

   void * std_heap::resize_raw(unsigned char uchMethod, void * raw, memsize nNew, memsize nOld, memsize iAlign)
   {
      if (is_pool_method(uchMethod))
      {
         if (!m_ptable)
         {
            throw_unexpected();
         }
         return m_ptable->realloc(raw, nNew, nOld, iAlign);
      }
      if (uchMethod == e_method_runtime_aligned || uchMethod == e_method_runtime_unaligned)
      {
         return std::realloc(raw, static_cast<size_t>(nNew));
      }
      return m_pallocator->reallocate(raw, nNew);
   }

   // Cross-heap resize: a new block here, the common bytes, and the old block back to its own heap.
   void * std_heap::move_from_other_heap(void * p, memsize size)
   {
      memsize sizeOld = block_header(p).size();
      void * pNew = allocate(size);
      if (!pNew)
      {
         return nullptr;
      }
      std::memcpy(pNew, p, static_cast<size_t>(size < sizeOld ? size : sizeOld));
      ::simple_memory_free(p);
      return pNew;
   }

} // namespace heap
