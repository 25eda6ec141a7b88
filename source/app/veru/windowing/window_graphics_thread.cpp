#include "veru/windowing/window.h"
#include "veru/graphics/graphics.h"
#include "veru/user/graphics_thread.h"


namespace windowing
{


   void window::graphics_thread_update_screen()
   {

      ::pointer < ::user::graphics_thread > pgraphicsthread(m_pusergraphicsthread);

      if (pgraphicsthread)
      {

         pgraphicsthread->on_begin_update_screen();

      }

      if (m_pgraphics && m_pgraphics->m_bFrameDrawn)
      {

         m_pgraphics->update_screen();

      }

      if (!pgraphicsthread)
      {

         return;

      }

      pgraphicsthread->m_timeLastScreenUpdate = ::veru::time::now();

      pgraphicsthread->m_bScreenUpdated = true;

      pgraphicsthread->on_end_update_screen();

      pgraphicsthread->update_frame_rate();

   }


} // namespace windowing
