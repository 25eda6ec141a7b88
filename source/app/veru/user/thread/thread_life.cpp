#include "veru/user/thread/thread.h"

#include "veru/exception/exception.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/system.h"
#include "veru/thread/thread_input.h"
#include "veru/user/interaction/interaction.h"
#include "veru/veru/veru.h"
#include "veru/windowing/window.h"


namespace user
{


   namespace
   {


      ::platform::system * running_system()
      {

         return dynamic_cast < ::platform::system * >(::process_platform);

      }


   } // namespace


   void thread::init_thread()
   {

      ::thread::init_thread();

      auto psystem = running_system();

      if (::is_set(psystem) && !psystem->accepts_thread(this))
      {

         throw ::exception(::e_status(-2), "user::thread: the system refused the thread");

      }

      auto strName = window_element_name();

      if (!strName.is_empty())
      {

         set_thread_name(strName);

      }

      ::attach_thread_input_to_main_thread();

      ::pointer < ::windowing::window > pwindow(m_pwindow);

      if (pwindow && ::is_set(pwindow->m_pinteractionHost))
      {

         pwindow->m_pinteractionHost->on_user_thread_start();

      }

      // The windows of this thread look their handles up through it; without it the thread
      // still runs its window's messages.
      if (::is_set(psystem))
      {

         try
         {

            psystem->veru_windowing();

         }
         catch (const ::exception & exception)
         {

            trace_error_format("user::thread: no windowing: %s", exception.m_strMessage.c_str());

         }

      }

   }


   bool thread::run()
   {

      auto bResult = ::thread::run();

      print_out("A user::thread finished");

      return bResult;

   }


   void thread::term_thread()
   {

      ::pointer < ::windowing::window > pwindow;

      {

         ::critical_section_lock lock(&m_pcriticalsectionThread);

         pwindow = m_pwindow;

         m_pwindow.release();

      }

      if (pwindow && has_flag(e_flag_finishing))
      {

         ::pointer < ::user::interaction > pinteraction(pwindow->m_pinteractionHost);

         if (pinteraction && (pinteraction->m_eflag & ::user::e_flag_created))
         {

            pinteraction->destroy_window();

         }

      }

      ::thread::term_thread();

   }


} // namespace user
