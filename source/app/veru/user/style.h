#pragma once


#include "veru/object/particle.h"


namespace user
{


   // The interface style an element draws with: the element answers its fonts for it.
   class style :
      virtual public ::particle
   {
   public:


      style() = default;
      ~style() override = default;


   };


} // namespace user
