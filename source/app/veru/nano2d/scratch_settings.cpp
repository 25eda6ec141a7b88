#include "veru/nano2d/scratch_settings.h"

#include "veru/draw2d/graphics.h"


namespace nano2d
{


   void take_drawing_settings(::draw2d::graphics * pgraphicsScratch, ::draw2d::graphics * pgraphics)
   {

      if (pgraphicsScratch->m_ealphamode != pgraphics->m_ealphamode)
      {

         pgraphicsScratch->set_alpha_mode(pgraphics->m_ealphamode);

      }

      if (pgraphicsScratch->m_esmoothmode != pgraphics->m_esmoothmode)
      {

         pgraphicsScratch->set_smooth_mode(pgraphics->m_esmoothmode);

      }

      if (pgraphicsScratch->m_ecompositingquality != pgraphics->m_ecompositingquality)
      {

         pgraphicsScratch->set_compositing_quality(pgraphics->m_ecompositingquality);

      }

   }


} // namespace nano2d
