#pragma once

#include "veru/heap/heap_index.h"

namespace heap
{

   // The allocation interface every caller uses; the reserved arguments are ignored.
   class allocator_base
   {
   public:

      virtual void * allocate(memsize size, memsize * psizeActual = nullptr, int iReserved = 0) = 0;
      virtual void * reallocate(void * p, memsize size, int iReserved = 0) = 0;
      virtual void free(void * p, int iReserved = 0) = 0;
      virtual memsize size(void * p) = 0;
      virtual bool is_usable() = 0;

   protected:

      ~allocator_base() = default;

   };

} // namespace heap
