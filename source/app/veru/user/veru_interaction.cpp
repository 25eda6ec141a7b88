#include "veru/user/veru_interaction.h"


namespace veru
{


   namespace user
   {


      interaction::interaction() = default;


      interaction::~interaction() = default;


   } // namespace user


} // namespace veru
