#pragma once


#include "veru/heap/heap_index.h"
#include "veru/nano/graphics/object.h"


class memory;


namespace nano
{


   namespace graphics
   {


      // A picture decoded from a file held in memory.
      class icon :
         virtual public ::nano::graphics::object
      {
      public:


         icon();
         ~icon() override;


         virtual void load(const ::memory & memory);
         // The two base forms call each other: an implementation overrides this one.
         virtual void load(const void * p, memsize iSize);


      };


   } // namespace graphics


} // namespace nano
