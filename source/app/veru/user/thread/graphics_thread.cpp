#include "veru/user/thread/graphics_thread.h"
#include "veru/user/thread/frame_pacing.h"
#include "veru/user/interaction/interaction.h"
#include "veru/message/dispatcher.h"
#include "veru/message/enum_message.h"
#include "veru/synchronization/happening.h"
#include "veru/thread/os_thread_message.h"
#include "veru/windowing/window.h"

#include <cstring>


namespace user
{


   graphics_thread::graphics_thread() = default;


   graphics_thread::~graphics_thread() = default;


   void graphics_thread::initialize_graphics_thread(::user::interaction * puserinteraction)
   {

      m_puserinteraction = puserinteraction;

      // Made before the thread starts: a stop or a redraw request from another thread reads it
      // while the thread runs.
      if (!m_phappeningRedraw)
      {

         m_phappeningRedraw = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());

         m_synchronizationarray.add_item(m_phappeningRedraw);

      }

      // Redraw requests are counted from the first one on.
      install_message_routing(this);

      set_frame_rate(60.0);

      set_frame_rate_secondary(60.0);

      if (::is_set(puserinteraction) && ::strstr(puserinteraction->m_id.as_string().c_str(), "playlist"))
      {

         trace_information_format("frame playlist");

      }

   }


   void graphics_thread::install_message_routing(::channel * pchannel)
   {

      pchannel->add_message_handler(::e_message_redraw, ::message::dispatcher(this, &graphics_thread::on_message_redraw));

   }


   void graphics_thread::on_message_redraw(::message::message *)
   {

      m_iRedrawCount++;

   }


   bool graphics_thread::wait_for_redraw_message()
   {

      if (m_puserinteraction)
      {

         auto pwindow = m_puserinteraction->windowing_window();

         if (::is_set(pwindow) && pwindow->has_redraw())
         {

            return true;

         }

      }

      while (m_iRedrawCount <= 0)
      {

         if (!task_get_run())
         {

            return false;

         }

         ::MESSAGE message;

         get_message(message);

         if (message.m_emessage == ::e_message_quit_id)
         {

            trace_information_format("Graphics Thread has quit!! %s", m_puserinteraction ? m_puserinteraction->m_id.as_string().c_str() : "");

            return false;

         }

         if (message.m_emessage == ::e_message_redraw)
         {

            m_iRedrawCount++;

         }
         else
         {

            m_message = message;

            pump_message();

         }

         take_pending_redraw_messages();

      }

      return true;

   }


   void graphics_thread::take_pending_redraw_messages()
   {

      ::MESSAGE message;

      while (::os_thread_message::peek_id(message, ::e_message_redraw))
      {

         m_iRedrawCount++;

      }

   }


   void graphics_thread::set_frame_rate(double dFps)
   {

      auto time = ::user::frame_period(dFps);

      ::std::lock_guard lock(m_mutexFrame);

      m_timeFramePeriod = time;

   }


   void graphics_thread::set_frame_rate_secondary(double dFps)
   {

      auto time = ::user::frame_period(dFps);

      ::std::lock_guard lock(m_mutexFrame);

      m_timeFramePeriodSecondary = time;

   }


   ::veru::time graphics_thread::frame_period()
   {

      ::std::lock_guard lock(m_mutexFrame);

      return m_timeFramePeriod;

   }


   ::veru::time graphics_thread::frame_period_secondary()
   {

      ::std::lock_guard lock(m_mutexFrame);

      return m_timeFramePeriodSecondary;

   }


   void graphics_thread::on_begin_update_screen()
   {

      m_timeUpdateScreenStart = ::veru::time::now();

      m_timeUpdateScreenGap = m_timeUpdateScreenStart - m_timeUpdateScreenEnd;

   }


   void graphics_thread::on_end_update_screen()
   {

      ::std::lock_guard lock(m_mutexFrame);

      auto timeNow = ::veru::time::now();

      m_timeaFrame.push_back(timeNow);

      m_timeUpdateScreenEnd = timeNow;

      m_timeUpdateScreenDuration = m_timeUpdateScreenEnd - m_timeUpdateScreenStart;

   }


   double graphics_thread::update_frame_rate()
   {

      ::std::lock_guard lock(m_mutexFrame);

      return (double) ::user::remove_frames_before_last_second(m_timeaFrame, ::veru::time::now());

   }


   long long graphics_thread::finalize()
   {

      if (m_phappeningRedraw)
      {

         m_phappeningRedraw->set_happening();

      }

      m_puserinteraction.release();

      return ::thread::finalize();

   }


} // namespace user
