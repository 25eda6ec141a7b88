#pragma once


#include "veru/object/particle.h"


namespace user
{


   // The proof that a request comes from a user's own action, handed on to what it opens.
   class activation_token :
      virtual public ::particle
   {
   };


} // namespace user
