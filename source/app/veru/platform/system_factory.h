#pragma once


#include "veru/object/particle.h"


namespace platform
{


   // The system's small factory object: made once on first request.
   class system_factory :
      virtual public ::particle
   {
   public:


      ~system_factory() override;


   };


} // namespace platform
