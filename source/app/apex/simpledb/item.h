#pragma once


#include "veru/memory/memory.h"
#include "veru/task/time.h"


namespace simpledb
{


   // A cached value: when it was filled, its bytes, and whether it exists at all.
   class item
   {
   public:


      ::veru::time m_time;
      ::memory m_memory;
      bool m_bFound = false;
      // The file was held by another program when it was read: not known yet, answered as not
      // found until the writer has read it.
      bool m_bPending = false;


      // The bytes are held at their size: a memory's default growth room would make every
      // cached value a page.
      item() { m_memory.m_iAllocationAddition = 0; }
      item(const item & itemSource) : item() { *this = itemSource; }
      item & operator = (const item &) = default;


   };


} // namespace simpledb
