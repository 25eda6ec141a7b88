#include "aqua/session/session.h"


namespace aqua
{


   session::session()
   {

   }


   session::~session()
   {

   }


} // namespace aqua
