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


   };


} // namespace simpledb
