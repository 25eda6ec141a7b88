#include "veru/windowing/window.h"
#include "veru/graphics/graphics.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/trace/trace_statement.h"
#include "veru/user/thread/graphics_thread.h"
#include "veru/user/interaction/interaction.h"


namespace windowing
{


   bool window::run_check()
   {

      auto ptask = ::current_task();

      return !ptask || ptask->task_get_run();

   }


   bool window::graphics_thread_update_screen()
   {

      if (!run_check())
      {

         return false;

      }

      auto pinteraction = m_pinteractionHost;

      // The element hears of a display it asked for once, when it first reaches the screen.
      const auto edisplayDesign = pinteraction ? pinteraction->m_layout.design().m_edisplay : ::e_display_none;

      const auto edisplayWindow = pinteraction ? pinteraction->m_layout.window().m_edisplay : ::e_display_none;

      if (pinteraction && edisplayDesign != edisplayWindow)
      {

         pinteraction->send_message(::e_message_show_window, ::user::interaction::is_shown_display(edisplayDesign) ? 1 : 0, 0);

      }

      auto pgraphicsthread = user_graphics_thread();

      if (pgraphicsthread)
      {

         pgraphicsthread->trace_debug() << "graphics_thread_update_screen";

         pgraphicsthread->m_timeLastScreenUpdate = ::veru::time::now();

         pgraphicsthread->m_bScreenUpdated = true;

         pgraphicsthread->on_begin_update_screen();

      }

      if (m_pgraphics && m_pgraphics->m_bFrameDrawn)
      {

         m_pgraphics->update_screen();

      }

      if (pinteraction && pinteraction->m_iScreenCounterShown != pinteraction->m_iScreenCounter)
      {

         pinteraction->m_iScreenCounterShown = pinteraction->m_iScreenCounter;

      }

      if (pgraphicsthread)
      {

         pgraphicsthread->on_end_update_screen();

         pgraphicsthread->update_frame_rate();

      }

      // The native window's configure notifications set it too: one that came while this frame
      // reached the screen is newer than the display the frame was drawn for.
      if (!pinteraction || pinteraction->m_layout.window().m_edisplay != edisplayWindow)
      {

         return true;

      }

      return pinteraction->set_layout_display(edisplayDesign, ::user::e_layout_window);

   }


} // namespace windowing
