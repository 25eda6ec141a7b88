#include "veru/heap/typed_memory.h"

#include "veru/heap/allocator.h"
#include "veru/heap/global_allocation.h"

namespace
{

   constexpr unsigned long long g_uMaximumTypedRequest = 1ull << 60;

} // namespace

namespace heap
{

   void * typed_memory_allocate(int iHeap, unsigned long long uBytes, unsigned long long * puGrantedBytes)
   {
      if (uBytes > g_uMaximumTypedRequest)
      {
         return nullptr;
      }
      memsize sizeActual = 0;
      void * p = allocate_nothrow(static_cast<::heap::enum_heap>(iHeap), static_cast<memsize>(uBytes), default_alignment, &sizeActual);
      if (p && puGrantedBytes)
      {
         *puGrantedBytes = static_cast<unsigned long long>(sizeActual);
      }
      return p;
   }

   void typed_memory_free(void * p)
   {
      ::simple_memory_free(p);
   }

   void * operating_system_memory_allocate(unsigned long long uBytes, unsigned long long * puGrantedBytes)
   {
      auto pallocator = get_system_allocator();
      if (!pallocator || uBytes > g_uMaximumTypedRequest)
      {
         return nullptr;
      }
      memsize sizeActual = static_cast<memsize>(uBytes);
      void * p = pallocator->allocate(static_cast<memsize>(uBytes), &sizeActual);
      if (p && puGrantedBytes)
      {
         *puGrantedBytes = static_cast<unsigned long long>(sizeActual);
      }
      return p;
   }

   void operating_system_memory_free(void * p)
   {
      auto pallocator = get_system_allocator();
      if (p && pallocator)
      {
         pallocator->free(p);
      }
   }

} // namespace heap
