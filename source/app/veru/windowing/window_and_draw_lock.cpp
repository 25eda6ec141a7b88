#include "veru/windowing/window_and_draw_lock.h"

#include "veru/windowing/window.h"


namespace windowing
{


   window_and_draw_lock::window_and_draw_lock(::windowing::window * pwindow)
   {

      if (!pwindow)
      {

         return;

      }

      m_lockWindow = std::unique_lock < std::recursive_mutex >(pwindow->m_mutexWindow, std::defer_lock);

      m_lockDraw = std::unique_lock < std::recursive_mutex >(pwindow->m_mutexDraw, std::defer_lock);

      std::lock(m_lockWindow, m_lockDraw);

   }


} // namespace windowing
