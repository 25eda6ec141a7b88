#pragma once


#include "veru/object/particle.h"


namespace user
{


   // What a form keeps on one of its controls; a check control hands it each new check value.
   class form_record :
      virtual public ::particle
   {
   public:


      virtual void check(long long iCheck);


   };


} // namespace user
