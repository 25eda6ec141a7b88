#include "veru/user/input/activation_token.h"


namespace user
{


   bool activation_token::matches(::particle * pparticle)
   {

      return false;

   }


} // namespace user
