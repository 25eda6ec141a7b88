#pragma once

namespace veru { class veru; }
namespace heap { class allocator; }

// What the heap needs of the operating system, implemented by its operating-system component.
namespace heap
{

   // The system allocator (a private Win32 heap, or the C heap on POSIX), made in run-time
   // memory and initialized with its owner; null when it cannot be made.
   ::heap::allocator * create_system_allocator(::veru::veru * pveruOwner);

} // namespace heap
