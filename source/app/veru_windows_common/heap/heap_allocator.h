#pragma once

#include "veru/heap/allocator.h"

struct critical_section;

namespace windows_common
{

   // The system allocator: a private Win32 heap, every call under its own critical section.
   class heap_allocator :
      public ::heap::allocator
   {
   public:

      void * m_hheap = nullptr;
      ::critical_section * m_pcriticalsection = nullptr;

      virtual void initialize(::veru::veru * pveruOwner);

      void * allocate(memsize size, memsize * psizeActual = nullptr, int iReserved = 0) override;
      void * reallocate(void * p, memsize size, int iReserved = 0) override;
      void free(void * p, int iReserved = 0) override;
      memsize size(void * p) override;
      bool is_usable() override;

   private:

      memsize locked_size(void * p);

   };

} // namespace windows_common
