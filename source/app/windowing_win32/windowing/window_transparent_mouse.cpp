#include "windowing_win32/windowing/window.h"
#include "windowing_win32/windowing/windowing.h"

#include "veru/function/callable_procedure.h"
#include "veru/message/enum_message.h"
#include "veru/user/interaction/interaction.h"
#include "veru_windowing_win32/windowing/window_procedure.h"


namespace windowing_win32
{


   namespace
   {


      constexpr ::veru::time RECENT_MOVE(0, 20'000'000);


      // The interaction hears it on the window's own thread.
      void post_to_interaction(window * pwindow, ::enum_message emessage, long long lparam)
      {

         ::pointer < window > pwindowHold(pwindow);

         ::post_procedure_to_window(pwindow->m_hwnd, ::procedure_of([pwindowHold, emessage, lparam]()
         {

            if (auto pinteraction = pwindowHold->m_pinteractionHost)
            {

               pinteraction->send_message(emessage, 0, lparam);

            }

         }));

      }


   } // namespace


   int window::transparent_mouse_pass(const ::point_i32 & pointCursor)
   {

      if (::veru::time::now() - m_timeLastMouseMove < RECENT_MOVE)
      {

         return 30;

      }

      if (::windowing_win32::windowing::thread_capture(::GetWindowThreadProcessId(m_hwnd, nullptr)) == m_hwnd)
      {

         return 50;

      }

      POINT point{ pointCursor.x, pointCursor.y };

      ::ScreenToClient(m_hwnd, &point);

      if (::point_i32((int) point.x, (int) point.y) == m_pointLastMouseMove)
      {

         return 30;

      }

      RECT rectClient{};

      ::GetClientRect(m_hwnd, &rectClient);

      const bool bInside = point.x >= rectClient.left && point.x <= rectClient.right && point.y >= rectClient.top && point.y <= rectClient.bottom;

      if (!bInside)
      {

         // One leave per tracking request, as TrackMouseEvent reports it: the bit goes with it.
         if (m_uchMouseFlags.fetch_and((unsigned char) ~1u) & 1)
         {

            post_to_interaction(this, ::e_message_mouse_leave, 0);

         }

         return 100;

      }

      m_timeLastMouseMove = ::veru::time::now();

      post_to_interaction(this, ::e_message_mouse_move, ((long long) point.y << 16) | ((long long) point.x & 0xFFFF));

      return 5;

   }


   void window::_task_transparent_mouse_event()
   {

      trace_information_format("start window::_task_transparent_mouse_event");

      while (m_bTransparentMouseTask)
      {

         POINT point{};

         ::GetCursorPos(&point);

         ::Sleep((DWORD) transparent_mouse_pass({ (int) point.x, (int) point.y }));

      }

      trace_information_format("end window::_task_transparent_mouse_event");

   }


   void window::start_transparent_mouse_task()
   {

      if (m_pthreadTransparentMouse)
      {

         return;

      }

      m_bTransparentMouseTask = true;

      m_pthreadTransparentMouse = std::make_unique < std::thread >([this]() { _task_transparent_mouse_event(); });

   }


   void window::stop_transparent_mouse_task()
   {

      m_bTransparentMouseTask = false;

      if (m_pthreadTransparentMouse)
      {

         m_pthreadTransparentMouse->join();

         m_pthreadTransparentMouse.reset();

      }

   }


} // namespace windowing_win32
