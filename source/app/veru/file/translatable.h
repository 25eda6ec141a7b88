#pragma once


#include "veru/file/seek.h"
#include "veru/heap/heap_index.h"
#include "veru/object/particle.h"


namespace file
{


   // Position and seeking.
   class translatable :
      virtual public ::particle
   {
   public:


      virtual memsize translate(memsize iOffset, ::file::enum_seek eseek);
      virtual memsize get_position();
      virtual bool is_translatable();
      virtual memsize seek(memsize iOffset);
      virtual memsize seek_from_current(memsize iOffset);
      virtual memsize seek_backward(memsize iOffset);
      virtual memsize seek_to_begin();
      virtual memsize seek_to_end();
      virtual memsize seek_from_end(memsize iOffset);


   };


} // namespace file
