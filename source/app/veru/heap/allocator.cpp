#include "veru/heap/allocator.h"

#include "veru/heap/heap_exception.h"

namespace heap
{

   void * allocator::allocate(memsize size, memsize * psizeActual, int iReserved)
   {
      throw_interface_only();
   }

   void * allocator::reallocate(void * p, memsize size, int iReserved)
   {
      throw_interface_only();
   }

   void allocator::free(void * p, int iReserved)
   {
      throw_interface_only();
   }

   memsize allocator::size(void * p)
   {
      throw_interface_only();
   }

   bool allocator::is_usable()
   {
      return false;
   }

   void allocator::set_owner(::veru::veru * pveru)
   {
      m_pveruOwner = pveru;
   }

} // namespace heap
