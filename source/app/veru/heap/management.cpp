#include "veru/heap/management.h"

#include "veru/heap/global_allocation.h"
#include "veru/heap/memory.h"
#include "veru/heap/std_heap.h"
#include "veru/heap/system_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

   // Kept apart from the root object so that blocks freed after the root is gone still find their heap.
   std::atomic<::heap::management *> g_pmanagement{nullptr};

   template < typename T >
   T * new_runtime_object()
   {
      void * p = std::malloc(sizeof(T));
      return p ? new (p) T() : nullptr;
   }

   ::heap::memory * create_memory(::heap::allocator * pallocator, int iIndex)
   {
      auto pheap = new_runtime_object<::heap::std_heap>();
      auto pmemory = new_runtime_object<::heap::memory>();
      if (!pheap || !pmemory)
      {
         std::free(pheap);
         std::free(pmemory);
         return nullptr;
      }
      pheap->initialize(pallocator, iIndex);
      pmemory->set_heap(pheap);
      return pmemory;
   }

} // namespace

namespace heap
{

   void management::start_pools()
   {
#if !VERU_HEAP_SYSTEM_ALLOCATOR
      for (auto pmemory : m_pmemorya)
      {
         if (pmemory)
         {
            pmemory->start_pools();
         }
      }
#endif
   }

   void management::on_chunk(memsize iBlockSize)
   {
   }

   ::heap::management * management::create(::veru::veru * pveru)
   {
      if (auto pmanagement = g_pmanagement.load())
      {
         return pmanagement;
      }
      auto pmanagement = new_runtime_object<::heap::management>();
      if (!pmanagement)
      {
         return nullptr;
      }
      pmanagement->m_pveru = pveru;
      g_pmanagement.store(pmanagement);
      pmanagement->m_pallocator = create_system_allocator(pveru);
      if (!pmanagement->m_pallocator)
      {
         return pmanagement;
      }
      for (int i = 0; i < heap_count; i++)
      {
         pmanagement->m_pmemorya[i] = create_memory(pmanagement->m_pallocator, i);
      }
      return pmanagement;
   }

   ::heap::management * get_management()
   {
      return g_pmanagement.load(std::memory_order_acquire);
   }

   ::heap::memory * get_memory(int iHeap)
   {
      auto pmanagement = get_management();
      if (!pmanagement || iHeap < 0 || iHeap >= heap_count)
      {
         return nullptr;
      }
      return pmanagement->m_pmemorya[iHeap];
   }

   ::heap::allocator * get_system_allocator()
   {
      auto pmanagement = get_management();
      return pmanagement ? pmanagement->m_pallocator : nullptr;
   }

} // namespace heap
