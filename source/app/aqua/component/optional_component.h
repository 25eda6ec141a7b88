#pragma once


#include "veru/object/particle.h"


namespace aqua
{


   // The aqua layer's optional component: loaded from its library when the program carries
   // one, which this program does not.
   class optional_component :
      virtual public ::particle
   {
   public:


      // The library the aura system asks for it.
      static constexpr const char * LIBRARY_NAME = "aqua_component";


      // What the component offers the system; none in this interface.
      virtual ::particle * component_object();


   };


} // namespace aqua
