#include "veru/heap/global_allocation.h"

#include "veru/heap/block_header.h"
#include "veru/heap/heap_diagnostic.h"
#include "veru/heap/heap_exception.h"
#include "veru/heap/management.h"
#include "veru/heap/memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace heap
{

   void * allocate_nothrow(::heap::enum_heap eheap, memsize size, memsize iAlign, memsize * psizeActual)
   {
      if (auto pmemory = get_memory(eheap))
      {
         return pmemory->allocate_aligned(size, psizeActual, iAlign);
      }
      return allocate_runtime_block(size, normal_alignment(iAlign), psizeActual);
   }

} // namespace heap

void * memory_allocate(::heap::enum_heap eheap, memsize size, memsize * psizeActual)
{
   void * p = ::heap::allocate_nothrow(eheap, size, ::heap::default_alignment, psizeActual);
   if (!p)
   {
      ::heap::throw_no_memory();
   }
   return p;
}

void * memory_reallocate(::heap::enum_heap eheap, void * p, memsize size)
{
   if (!p)
   {
      return memory_allocate(eheap, size);
   }
   void * pNew = nullptr;
   if (auto pmemory = ::heap::get_memory(eheap))
   {
      pNew = pmemory->reallocate(p, size);
   }
   else if (size >= 0)
   {
      // No heaps: a run-time copy.
      memsize sizeOld = memory_size(p);
      pNew = ::heap::allocate_runtime_block(size, ::heap::default_alignment, nullptr);
      if (pNew)
      {
         std::memcpy(pNew, p, static_cast<size_t>(size < sizeOld ? size : sizeOld));
         simple_memory_free(p);
      }
   }
   else
   {
      ::heap::throw_negative_size();
   }
   if (!pNew)
   {
      ::heap::throw_no_memory();
   }
   return pNew;
}

void memory_free(void * p) noexcept
{
   simple_memory_free(p);
}

memsize memory_size(const void * p) noexcept
{
   if (reinterpret_cast<std::uintptr_t>(p) < 0x10000)
   {
      return 0;
   }
   return ::heap::block_header(const_cast<void *>(p)).size();
}

void simple_memory_free(void * p) noexcept
{
   if (reinterpret_cast<std::uintptr_t>(p) < 0x10000)
   {
      return;
   }
   ::heap::block_header header(p);
   if (header.index() == ::heap::runtime_block_index)
   {
      std::free(header.raw());
      return;
   }
   auto pmanagement = ::heap::get_management();
   if (!pmanagement)
   {
      ::heap::print_line_to_standard_output("simple_memory_free (2) pheapmanagement not set");
      return;
   }
   auto pmemory = header.index() < ::heap::heap_count ? pmanagement->m_pmemorya[header.index()] : nullptr;
   if (!pmemory)
   {
      ::heap::output_debug_text("simple_memory_free (2) pmemory not set\n");
      return;
   }
   try
   {
      pmemory->free(p);
   }
   catch (...)
   {
   }
}

void free_malloc_block(void * p) noexcept
{
   std::free(p);
}
