#include "veru/platform/exclusive.h"


namespace veru
{


   exclusive::~exclusive()
   {

   }


   bool exclusive::exclusive_fails()
   {

      return false;

   }


} // namespace veru
