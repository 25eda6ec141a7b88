#pragma once


#include "veru/object/particle.h"


namespace nanoui
{


   // The counted base of the toolkit's widgets, layouts and theme.
   class Object :
      virtual public ::particle
   {
   public:


      Object();
      ~Object() override;


   };


} // namespace nanoui
