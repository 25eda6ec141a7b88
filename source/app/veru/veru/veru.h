#pragma once

namespace heap { class management; }
namespace platform { class platform; }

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

      // The process's platform object (null while there is none).
      virtual ::platform::platform * get_platform();

   };

} // namespace veru

// The first root object of the process (null before it and after it is gone).
extern ::veru::veru * process_veru;

// The first platform object of the process (null before it and after it is gone).
extern ::platform::platform * process_platform;
