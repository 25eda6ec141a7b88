#include "veru_posix/heap/heap_allocator.h"

#include "veru/heap/system_allocator.h"
#include "veru/string/string.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace posix
{

   void heap_allocator::initialize(::veru::veru * pveruOwner)
   {
      set_owner(pveruOwner);
   }

   void * heap_allocator::allocate(memsize size, memsize * psizeActual, int iReserved)
   {
      void * p = std::malloc(static_cast<size_t>(size));
      if (p && psizeActual)
      {
         *psizeActual = static_cast<memsize>(malloc_usable_size(p));
      }
      return p;
   }

   void * heap_allocator::reallocate(void * p, memsize size, int iReserved)
   {
      return std::realloc(p, static_cast<size_t>(size));
   }

   void heap_allocator::free(void * p, int iReserved)
   {
      std::free(p);
   }

   memsize heap_allocator::size(void * p)
   {
      return static_cast<memsize>(malloc_usable_size(p));
   }

   bool heap_allocator::is_usable()
   {
      return true;
   }

} // namespace posix

namespace heap
{

   ::heap::allocator * create_system_allocator(::veru::veru * pveruOwner)
   {
      void * p = std::malloc(sizeof(::posix::heap_allocator));
      if (!p)
      {
         return nullptr;
      }
      auto pallocator = new (p) ::posix::heap_allocator();
      pallocator->initialize(pveruOwner);
      return pallocator;
   }

} // namespace heap
