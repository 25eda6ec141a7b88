#include "windowing_win32/windowing/windowing.h"

#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "windowing_win32/user/message_window.h"
#include "windowing_win32/windowing/system_interaction.h"

#include <windows.h>


namespace windowing_win32
{


   ::windowing_win32::system_interaction * windowing::system_interaction()
   {

      if (m_psysteminteraction)
      {

         return m_psysteminteraction;

      }

      auto psysteminteraction = ::pointer < ::windowing_win32::system_interaction >::adopt(new ::windowing_win32::system_interaction());

      psysteminteraction->initialize(this);

      try
      {

         psysteminteraction->create_system_window();

      }
      catch (const ::exception & exception)
      {

         trace_error_format("system_interaction: %s", exception.m_strMessage.c_str());

      }

      if (!psysteminteraction->get_window_handle())
      {

         ::throw_exception_with_message("Failed to create system interaction");

      }

      m_psysteminteraction = psysteminteraction;

      return m_psysteminteraction;

   }


   ::pointer < ::user::interaction > windowing::create_message_window(const ::string & strName, ::user::interaction_listener * plistener)
   {

      auto pmessagewindow = ::pointer < ::windowing_win32::message_window >::adopt(new ::windowing_win32::message_window());

      pmessagewindow->initialize(this);

      pmessagewindow->create_with_listener(strName, plistener);

      return pmessagewindow;

   }


   long long windowing::finalize()
   {

      if (auto psysteminteraction = static_cast < ::pointer < ::windowing_win32::system_interaction > && >(m_psysteminteraction))
      {

         psysteminteraction->destroy_host_window();

      }

      return ::windowing::windowing::finalize();

   }


   int windowing::create_caret(void * oswindow, void * hbitmap)
   {

      return ::CreateCaret((HWND) oswindow, (HBITMAP) hbitmap, 0, 0);

   }


   int windowing::create_solid_caret(void * oswindow, int cx, int cy)
   {

      return ::CreateCaret((HWND) oswindow, nullptr, cx, cy);

   }


   int windowing::create_gray_caret(void * oswindow, int cx, int cy)
   {

      return ::CreateCaret((HWND) oswindow, (HBITMAP) 1, cx, cy);

   }


} // namespace windowing_win32
