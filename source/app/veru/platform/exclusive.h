#pragma once


#include "veru/object/particle.h"


namespace veru
{


   // A named single-instance guard; the operating-system nodes make the real ones.
   class exclusive :
      virtual public ::particle
   {
   public:


      ~exclusive() override;


      // True when another holder already owns the named object.
      virtual bool exclusive_fails();


   };


} // namespace veru
