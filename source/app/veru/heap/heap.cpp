#include "veru/heap/heap.h"

#include "veru/heap/heap_exception.h"

namespace heap
{

   void heap::initialize(::heap::allocator * pallocator, int iIndex)
   {
      m_pallocator = pallocator;
      m_uchIndex = static_cast<unsigned char>(iIndex);
   }

   void heap::start_pools()
   {
   }

   void * heap::allocate_aligned(memsize, memsize *, memsize, int)
   {
      throw_interface_only();
   }

   void * heap::allocate_debug_aligned(memsize, memsize *, int, const char *, int, memsize, int)
   {
      throw_interface_only();
   }

   void * heap::allocate_unaligned(memsize, memsize *)
   {
      throw_interface_only();
   }

   void * heap::allocate_unaligned_system(memsize, memsize *)
   {
      throw_interface_only();
   }

   void * heap::allocate_array(memsize, memsize)
   {
      throw_interface_only();
   }

   void * heap::allocate(memsize, memsize *)
   {
      throw_interface_only();
   }

   void * heap::reallocate(void *, memsize)
   {
      throw_interface_only();
   }

   void heap::free(void *)
   {
      throw_interface_only();
   }

   memsize heap::size(void *)
   {
      throw_interface_only();
   }

   void * heap::allocate_debug(memsize, int, const char *, int)
   {
      throw_interface_only();
   }

   void * heap::reallocate_debug(void *, memsize, int, const char *, int)
   {
      throw_interface_only();
   }

   void heap::free_debug(void *, int)
   {
      throw_interface_only();
   }

   memsize heap::size_debug(void *, int)
   {
      throw_interface_only();
   }

} // namespace heap
