#include "veru/nano/graphics/icon.h"

#include "veru/memory/memory.h"


namespace nano
{


   namespace graphics
   {


      icon::icon() = default;


      icon::~icon() = default;


      void icon::load(const ::memory & memory)
      {

         load(memory.data(), memory.size());

      }


      void icon::load(const void * p, memsize iSize)
      {

         auto pb = (unsigned char *) p;

         load(::memory(pb, pb + iSize));

      }


   } // namespace graphics


} // namespace nano
