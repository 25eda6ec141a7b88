#pragma once


#include "veru/heap/heap_index.h"


namespace file
{


   class file;


   class readable
   {
   public:


      virtual ~readable();


      // Bytes read; a short count at the end of data.
      virtual memsize read(void * p, memsize iSize);
      virtual ::file::file * as_file();


   };


} // namespace file
