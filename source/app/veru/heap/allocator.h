#pragma once

#include "veru/heap/allocator_base.h"

namespace veru { class veru; }

namespace heap
{

   // Base of the system allocators: an allocator that does nothing until a platform fills it in.
   class allocator :
      public ::heap::allocator_base
   {
   public:

      ::veru::veru * m_pveruOwner = nullptr;

      void * allocate(memsize size, memsize * psizeActual = nullptr, int iReserved = 0) override;
      void * reallocate(void * p, memsize size, int iReserved = 0) override;
      void free(void * p, int iReserved = 0) override;
      memsize size(void * p) override;
      bool is_usable() override;

      virtual void set_owner(::veru::veru * pveru);

   protected:

      ~allocator() = default;

   };

} // namespace heap
