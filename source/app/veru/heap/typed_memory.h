#pragma once

namespace heap
{

   // Non-template halves of the storage policies below; null when there is no block.
   void * typed_memory_allocate(int iHeap, unsigned long long uBytes, unsigned long long * puGrantedBytes);
   void typed_memory_free(void * p);
   void * operating_system_memory_allocate(unsigned long long uBytes, unsigned long long * puGrantedBytes);
   void operating_system_memory_free(void * p);

   // Element storage from heap t_iHeap of the heap management.
   template < typename T, int t_iHeap >
   class typed_memory
   {
   public:

      static void * allocate(unsigned long long uBytes, unsigned long long * puGrantedBytes)
      {
         return typed_memory_allocate(t_iHeap, uBytes, puGrantedBytes);
      }

      static void free(void * p)
      {
         typed_memory_free(p);
      }

   };

   // Element storage straight from the system allocator, for containers the heaps themselves use.
   template < typename T >
   class operating_system_typed_memory
   {
   public:

      static void * allocate(unsigned long long uBytes, unsigned long long * puGrantedBytes)
      {
         return operating_system_memory_allocate(uBytes, puGrantedBytes);
      }

      static void free(void * p)
      {
         operating_system_memory_free(p);
      }

   };

} // namespace heap
