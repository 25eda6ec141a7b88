#include "veru/nano2d/draw_state_guard.h"

#include "veru/nano2d/context.h"


namespace nano2d
{


   draw_state_guard::~draw_state_guard()
   {

      if (m_pcontext)
      {

         m_pcontext->restore();

      }

   }


} // namespace nano2d
