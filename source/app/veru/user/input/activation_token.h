#pragma once


#include "veru/object/particle.h"


namespace user
{


   // The proof that a request comes from a user's own action, handed on to what it opens.
   class activation_token :
      virtual public ::particle
   {
   public:


      // Whether the other token stands for the same action; a plain token matches nothing.
      virtual bool matches(::particle * pparticle);


   };


} // namespace user
