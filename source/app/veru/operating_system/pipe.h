#pragma once


#include "veru/object/particle.h"


namespace operating_system
{


   // The parent's end of a child's output pipe.
   class pipe :
      virtual public ::particle
   {
   public:


      pipe();
      ~pipe() override;


      // What the child wrote since the last read, without blocking; empty when nothing.
      virtual ::string read();


   };


} // namespace operating_system
