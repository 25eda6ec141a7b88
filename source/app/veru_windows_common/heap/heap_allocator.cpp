#include "veru_windows_common/heap/heap_allocator.h"

#include "veru/heap/critical_section.h"
#include "veru/heap/heap_diagnostic.h"
#include "veru/heap/system_allocator.h"
#include "veru/string/string.h"

#include <windows.h>

#include <cstdlib>
#include <new>

namespace windows_common
{

   void heap_allocator::initialize(::veru::veru * pveruOwner)
   {
      set_owner(pveruOwner);
      m_hheap = ::HeapCreate(0, 0, 0);
   }

   void * heap_allocator::allocate(memsize size, memsize * psizeActual, int iReserved)
   {
      ::heap::critical_section_guard guard(m_pcriticalsection);
      void * p = ::HeapAlloc(m_hheap, 0, static_cast<SIZE_T>(size));
      if (p && psizeActual)
      {
         memsize sizeHeap = locked_size(p);
         *psizeActual = sizeHeap > 0 ? sizeHeap : size;
      }
      return p;
   }

   void * heap_allocator::reallocate(void * p, memsize size, int iReserved)
   {
      ::heap::critical_section_guard guard(m_pcriticalsection);
      return ::HeapReAlloc(m_hheap, 0, p, static_cast<SIZE_T>(size));
   }

   void heap_allocator::free(void * p, int iReserved)
   {
      ::heap::critical_section_guard guard(m_pcriticalsection);
      if (!::HeapFree(m_hheap, 0, p))
      {
         ::heap::trace_system_allocator_failure("system_heap_free : Failed to free memory");
      }
   }

   memsize heap_allocator::size(void * p)
   {
      ::heap::critical_section_guard guard(m_pcriticalsection);
      return locked_size(p);
   }

   bool heap_allocator::is_usable()
   {
      return true;
   }

   memsize heap_allocator::locked_size(void * p)
   {
      SIZE_T size = ::HeapSize(m_hheap, 0, p);
      if (size == static_cast<SIZE_T>(-1))
      {
         ::heap::trace_system_allocator_failure("os_impl_size : Failed to get memory int_size");
         return 0;
      }
      return static_cast<memsize>(size);
   }

} // namespace windows_common

namespace heap
{

   ::heap::allocator * create_system_allocator(::veru::veru * pveruOwner)
   {
      void * p = std::malloc(sizeof(::windows_common::heap_allocator));
      if (!p)
      {
         return nullptr;
      }
      auto pallocator = new (p) ::windows_common::heap_allocator();
      new_critical_section(&pallocator->m_pcriticalsection);
      pallocator->initialize(pveruOwner);
      if (!pallocator->m_hheap)
      {
         // Without a private heap every block stays with the run-time allocator.
         delete_critical_section(pallocator->m_pcriticalsection);
         std::free(p);
         return nullptr;
      }
      return pallocator;
   }

} // namespace heap
