#include "veru/windowing/graphics_thread.h"


namespace windowing
{


   graphics_thread::graphics_thread(const ::function < void() > & procedureDraw) :
      m_procedureDraw(procedureDraw),
      m_thread([this]() { run(); })
   {

   }


   graphics_thread::~graphics_thread()
   {

      {

         std::lock_guard lock(m_mutex);

         m_bFinish = true;

      }

      m_condition.notify_all();

      m_thread.join();

   }


   void graphics_thread::post_redraw()
   {

      {

         std::lock_guard lock(m_mutex);

         m_iRedrawCount++;

      }

      m_condition.notify_all();

   }


   void graphics_thread::run()
   {

      while (true)
      {

         {

            std::unique_lock lock(m_mutex);

            m_condition.wait(lock, [this]() { return m_bFinish || m_iRedrawCount > 0; });

            if (m_bFinish)
            {

               return;

            }

            m_iRedrawCount = 0;

         }

         // A failing frame is dropped (whatever it threw, the thread goes on); the next request draws again.
         try
         {

            m_procedureDraw();

         }
         catch (...)
         {

         }

      }

   }


} // namespace windowing
