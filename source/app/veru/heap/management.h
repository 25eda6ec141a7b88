#pragma once

#include "veru/heap/heap_index.h"

namespace veru { class veru; }
namespace heap { class memory; class allocator; }

namespace heap
{

   // The five heaps and the system allocator of the process; made once, never destroyed.
   class management
   {
   public:

      ::heap::memory * m_pmemorya[heap_count] = {};
      ::heap::allocator * m_pallocator = nullptr;
      ::veru::veru * m_pveru = nullptr;
      // Set when the process root is torn down.
      bool m_bFinished = false;

      virtual void start_pools();
      virtual void on_chunk(memsize iBlockSize);

      // The process's management, made (in run-time memory) on the first call; null when the
      // run-time allocator has nothing.
      static ::heap::management * create(::veru::veru * pveru);

   protected:

      ~management() = default;

   };

} // namespace heap
