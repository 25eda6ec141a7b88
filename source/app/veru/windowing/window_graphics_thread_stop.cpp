#include "veru/windowing/window.h"

#include "veru/task/task.h"
#include "veru/windowing/graphics_thread.h"

#include <chrono>
#include <thread>


namespace windowing
{


   void window::stop_graphics_thread()
   {

      if (!m_pgraphicsthread)
      {

         return;

      }

      m_pgraphicsthread->finish();

      // From its own frame there is nothing to wait for.
      if (!m_pgraphicsthread->is_current_thread())
      {

         while (!m_pgraphicsthread->has_ended())
         {

            serve_window_thread_while_graphics_thread_ends();

         }

      }

      m_pgraphicsthread.reset();

   }


   void window::serve_window_thread_while_graphics_thread_ends()
   {

      if (auto ptask = m_puserthread; ptask && ptask->is_current_task())
      {

         ptask->run_posted_procedures();

      }

      std::this_thread::sleep_for(std::chrono::milliseconds(1));

   }


} // namespace windowing
