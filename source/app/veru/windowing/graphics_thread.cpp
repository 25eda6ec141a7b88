#include "veru/windowing/graphics_thread.h"


namespace windowing
{


   namespace
   {


      void set_period_of_rate(std::mutex & mutex, ::veru::time & time, double dFps)
      {

         if (!(dFps > 0.0))
         {

            return;

         }

         const double dPeriod = 1.0 / dFps;

         const auto iSecond = (long long) dPeriod;

         std::lock_guard lock(mutex);

         time.m_iSecond = iSecond;

         time.m_iNanosecond = (long long) ((dPeriod - (double) iSecond) * 1'000'000'000.0);

      }


   } // namespace


   void graphics_thread::set_frame_rate(double dFps)
   {

      set_period_of_rate(m_mutex, m_timeFramePeriod, dFps);

   }


   void graphics_thread::set_frame_rate_secondary(double dFps)
   {

      set_period_of_rate(m_mutex, m_timeFramePeriodSecondary, dFps);

   }


   graphics_thread::graphics_thread(const ::function < void() > & procedureDraw) :
      m_procedureDraw(procedureDraw),
      m_thread([this]() { run(); })
   {

   }


   graphics_thread::~graphics_thread()
   {

      finish();

      m_thread.join();

   }


   void graphics_thread::finish()
   {

      {

         std::lock_guard lock(m_mutex);

         m_bFinish = true;

      }

      m_condition.notify_all();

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
