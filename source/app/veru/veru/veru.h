#pragma once

namespace heap { class management; }

namespace veru
{

   // The process root: its construction makes the heap management before anything else uses a heap.
   class veru
   {
   public:

      ::heap::management * m_pheapmanagement = nullptr;

      veru();
      virtual ~veru();

      veru(const veru &) = delete;
      veru & operator=(const veru &) = delete;

   };

} // namespace veru

// The first root object of the process (null before it and after it is gone).
extern ::veru::veru * process_veru;
