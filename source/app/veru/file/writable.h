#pragma once


#include "veru/heap/heap_index.h"


namespace file
{


   class writable
   {
   public:


      virtual ~writable();


      virtual void write(const void * p, memsize iSize);
      // Bytes written.
      virtual memsize write_raw(const void * p, memsize iSize);


   };


} // namespace file
