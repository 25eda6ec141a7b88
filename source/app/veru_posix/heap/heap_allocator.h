#pragma once

#include "veru/heap/allocator.h"

namespace posix
{

   // The system allocator of the native lane: the C heap (thread-safe by itself).
   class heap_allocator :
      public ::heap::allocator
   {
   public:

      virtual void initialize(::veru::veru * pveruOwner);

      void * allocate(memsize size, memsize * psizeActual = nullptr, int iReserved = 0) override;
      void * reallocate(void * p, memsize size, int iReserved = 0) override;
      void free(void * p, int iReserved = 0) override;
      memsize size(void * p) override;
      bool is_usable() override;

   };

} // namespace posix
