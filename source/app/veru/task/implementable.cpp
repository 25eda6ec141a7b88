#include "veru/task/implementable.h"


namespace veru
{


   bool implementable::implement(::particle * pparticle)
   {

      if (!m_pfnImplement)
      {

         return false;

      }

      m_pfnImplement(pparticle);

      return true;

   }


} // namespace veru
