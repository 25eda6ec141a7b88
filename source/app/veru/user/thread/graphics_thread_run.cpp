#include "veru/user/thread/graphics_thread.h"
#include "veru/user/thread/frame_pacing.h"
#include "veru/user/interaction/interaction.h"
#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/graphics/batch_limit.h"
#include "veru/graphics/output_purpose.h"
#include "veru/message/enum_message.h"
#include "veru/synchronization/happening.h"
#include "veru/task/task_start_attributes.h"
#include "veru/task/thread_attributes/thread_priority.h"
#include "veru/thread/os_thread_message.h"
#include "veru/thread/thread_input.h"
#include "veru/windowing/window.h"

#include <cstdio>


namespace user
{


   namespace
   {


      constexpr int GRAPHICS_THREAD_HIDDEN_PURPOSE = 0x80;
      constexpr int GRAPHICS_THREAD_SCREEN_PURPOSE = 0x8000;
      constexpr int GRAPHICS_THREAD_START_PRIORITY = 50;
      constexpr int GRAPHICS_THREAD_DRAWING_BATCH_LIMIT = 20;


      bool is_finishing_or_destroying(::particle * pparticle)
      {

         return pparticle->has_flag(::e_flag_finishing) || pparticle->has_flag(::e_flag_finalize_if_flagged);

      }


   } // namespace


   void graphics_thread::defer_create_graphics_thread()
   {

      ::pointer < ::user::graphics_thread > pthis(this);

      auto start = [pthis]()
      {

         ::task_start_attributes attributes;

         attributes.m_iPriority = GRAPHICS_THREAD_START_PRIORITY;

         // Not waited for: the creator's wait would run its pending requests meanwhile, inside
         // the native window's creation.
         pthis->create_thread(true, attributes);

      };

      if (m_puserinteraction && (m_puserinteraction->m_eflag & ::user::e_flag_graphics_thread_start_here))
      {

         start();

         return;

      }

      auto pwindow = m_puserinteraction ? m_puserinteraction->windowing_window() : nullptr;

      if (::is_null(pwindow) || !pwindow->m_puserthread)
      {

         start();

         return;

      }

      pwindow->m_puserthread->post_procedure(::procedure_of(start));

   }


   void graphics_thread::post_redraw()
   {

      if (!m_bRedrawPosted.exchange(true))
      {

         post_message(::e_message_redraw, 0, 0);

      }

      if (auto phappening = m_phappeningRedraw)
      {

         phappening->set_happening();

      }

   }


   bool graphics_thread::run()
   {

      try
      {

         set_thread_name("graphics_thread," + (m_puserinteraction ? m_puserinteraction->m_id.as_string() : ::string()));

         ::attach_thread_input_to_main_thread();

         SetThreadPriority(::e_thread_priority_highest);

         auto iBatchLimit = ::set_thread_drawing_batch_limit(GRAPHICS_THREAD_DRAWING_BATCH_LIMIT);

         auto iBatchLimitNow = ::thread_drawing_batch_limit();

         std::printf("result %d", iBatchLimit);

         std::printf("result2 %d", iBatchLimitNow);

         std::fflush(stdout);

         m_timeStart = ::veru::time::now();

         while (true)
         {

            if (!task_get_run())
            {

               trace_information_format("graphics_thread::run !task_get_run()");

               break;

            }

            // Until the window is made nothing is drawn; what is handed to the thread still runs.
            if (!m_bGraphicsThreadEnabled)
            {

               wait_and_iterate(::veru::time(0, 100'000'000));

               continue;

            }

            task_iteration();

            defer_process_redraw_message();

         }

      }
      catch (const ::exception &)
      {

         trace_information_format("graphics_thread::run exception!!");

      }
      catch (...)
      {

         trace_information_format("graphics_thread::run exception (...) !!");

      }

      return true;

   }


   bool graphics_thread::defer_process_redraw_message()
   {

      {

         ::pointer < ::user::interaction > pinteraction(m_puserinteraction);

         if (!pinteraction)
         {

            return false;

         }

         ::user::interaction_lock lock(pinteraction);

         if (::is_null(pinteraction->windowing_window()))
         {

            return false;

         }

      }

      try
      {

         return graphics_thread_iteration();

      }
      catch (...)
      {

         trace_information_format("exception while running graphics_thread_iteration");

      }

      return true;

   }


   bool graphics_thread::graphics_thread_iteration()
   {

      ::pointer < ::user::interaction > pinteraction(m_puserinteraction);

      if (!pinteraction || is_finishing_or_destroying(pinteraction))
      {

         return false;

      }

      ::pointer < ::windowing::window > pwindow(pinteraction->windowing_window());

      if (!pwindow)
      {

         trace_information_format("graphics_thread_iteration !pwindow");

         return false;

      }

      if (is_finishing_or_destroying(pwindow))
      {

         return false;

      }

      if (m_timeStart == ::veru::time())
      {

         m_timeStart = ::veru::time::now();

      }

      if (!pwindow->m_bWindowCreated)
      {

         trace_information_format("graphics_thread_iteration !e_window_flag_window_created");

         return true;

      }

      const bool bContinuous = pwindow->has_output_purpose_flag(::graphics::e_output_purpose_continuous);

      if (pwindow->has_output_purposes())
      {

         if (!bContinuous)
         {

            if (!wait_for_next_frame())
            {

               return false;

            }

            if (m_iRedrawCount <= 0)
            {

               // A redraw posted and not yet counted is asked again, at worst once too often.
               m_bRedrawPosted = false;

               return true;

            }

         }

         m_iRedrawCount = 0;

         m_bRedrawPosted = false;

         m_timeSlotDrawn = ::user::frame_slot_begun(::veru::time::now() - m_timeStart, bContinuous ? frame_period() : frame_period_secondary());

         if (is_finishing_or_destroying(pinteraction) || is_finishing_or_destroying(pwindow))
         {

            trace_information_format("graphics_thread_iteration exit(A3)");

            return false;

         }

         if (::windowing::window::is_shown_display(pinteraction->m_layout.sketch().m_edisplay)
            || ::windowing::window::is_shown_display(pinteraction->m_layout.window().m_edisplay)
            || pwindow->has_output_purpose_flag(GRAPHICS_THREAD_HIDDEN_PURPOSE))
         {

            pwindow->draw_into_buffer();

         }

      }

      if (has_flag(::e_flag_finishing))
      {

         return false;

      }

      if (bContinuous && (!wait_for_next_frame() || has_flag(::e_flag_finishing)))
      {

         return false;

      }

      if (pwindow->has_output_purpose_flag(GRAPHICS_THREAD_SCREEN_PURPOSE))
      {

         pwindow->graphics_thread_update_screen();

      }

      return true;

   }


   bool graphics_thread::wait_for_next_frame()
   {

      if (!task_get_run())
      {

         return false;

      }

      auto pwindow = m_puserinteraction ? m_puserinteraction->windowing_window() : nullptr;

      const bool bContinuous = ::is_set(pwindow) && pwindow->has_output_purpose_flag(::graphics::e_output_purpose_continuous);

      auto timePeriod = bContinuous ? frame_period() : frame_period_secondary();

      auto slot = ::user::calculate_next_frame_slot(::veru::time::now() - m_timeStart, timePeriod, m_timeSlotDrawn);

      m_timeFrameStart = slot.m_timeFrameStart;

      m_timeFrameEnd = slot.m_timeFrameEnd;

      m_timeNextFrame = slot.m_timeNextFrame;

      if (slot.m_bWait)
      {

         if (!wait_for_frame_slot(slot.m_timeWaitEnd, timePeriod, bContinuous))
         {

            return false;

         }

      }

      if (m_phappeningRedraw)
      {

         m_phappeningRedraw->reset_happening();

      }

      return task_get_run();

   }


   bool graphics_thread::wait_for_frame_slot(const ::veru::time & timeWaitEnd, const ::veru::time & timePeriod, bool bContinuous)
   {

      auto timeWait = timeWaitEnd - (::veru::time::now() - m_timeStart);

      while (true)
      {

         // Woken by a message or the wake event rather than by the deadline.
         const bool bWoken = wait_for_synchronization(::user::whole_milliseconds_up(timeWait));

         if (bWoken)
         {

            task_iteration();

         }

         const auto timeElapsed = ::veru::time::now() - m_timeStart;

         if (m_iRedrawCount > 0 || bContinuous)
         {

            // A request is drawn at once, but not in the slot a frame already began in.
            if (bWoken && ::user::frame_slot_begun(timeElapsed, timePeriod) > m_timeSlotDrawn)
            {

               return true;

            }

            timeWait = timeWaitEnd - timeElapsed;

            if (timeWait < ::veru::time(0, 1'000'000))
            {

               return true;

            }

         }
         else if (bWoken)
         {

            return true;

         }
         else
         {

            timeWait = { 1, 0 };

         }

         if (!task_get_run())
         {

            return false;

         }

      }

   }


   bool graphics_thread::discard_pending_messages()
   {

      ::MESSAGE message;

      while (peek_message(message, true))
      {

         if (message.m_emessage == ::e_message_quit_id)
         {

            return false;

         }

      }

      return true;

   }


   void graphics_thread::term_thread()
   {

      ::pointer < ::user::interaction > pinteraction(m_puserinteraction);

      if (pinteraction)
      {

         if (auto pwindow = pinteraction->windowing_window())
         {

            pwindow->release_user_graphics_thread(this);

         }

      }

      m_puserinteraction.release();

      ::thread::term_thread();

   }


} // namespace user
