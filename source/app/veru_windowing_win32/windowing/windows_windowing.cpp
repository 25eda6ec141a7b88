#include "veru_windowing_win32/windowing/windows_windowing.h"

#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru_windowing_win32/windowing/window_procedure.h"
#include "veru_windowing_win32/windowing/windows_window.h"

#include <atomic>


namespace windows
{


   namespace
   {


      std::atomic < ::windows::windowing * > g_pwindowingProcess{ nullptr };


   } // namespace


   windowing::windowing()
   {

      ::new_critical_section(&m_pcriticalsectionWindowMap);

      ::windows::windowing * pwindowingNone = nullptr;

      g_pwindowingProcess.compare_exchange_strong(pwindowingNone, this);

   }


   windowing::~windowing()
   {

      // A registration left behind would send the messages of later windows to a dead map.
      ::windows::windowing * pwindowingThis = this;

      g_pwindowingProcess.compare_exchange_strong(pwindowingThis, nullptr);

      m_windowmap.clear();

      ::delete_critical_section(m_pcriticalsectionWindowMap);

   }


   ::windows::windowing * windowing::process_windowing()
   {

      return g_pwindowingProcess.load();

   }


   ::pointer < ::windows::window > windowing::mapped_window(::HWND__ * hwnd)
   {

      ::critical_section_lock lock(&m_pcriticalsectionWindowMap);

      ::pointer < ::windows::window > pwindow;

      m_windowmap.lookup(hwnd, pwindow);

      return pwindow;

   }


   void windowing::bind_window(::HWND__ * hwnd, ::windows::window * pwindow)
   {

      // Released after the lock, like every object the map lets go.
      ::pointer < ::windows::window > pwindowPrevious;

      ::critical_section_lock lock(&m_pcriticalsectionWindowMap);

      m_windowmap.lookup(hwnd, pwindowPrevious);

      if (::is_null(pwindow))
      {

         m_windowmap.erase_key(hwnd);

         return;

      }

      m_windowmap.set_at(hwnd, pwindow);

      pwindow->m_hwnd = hwnd;

   }


   void windowing::unbind_window(::HWND__ * hwnd)
   {

      // Released after the lock: destructors may reach the map again.
      ::pointer < ::windows::window > pwindow;

      ::procedure_list procedurelistNeverRun;

      ::procedure procedure;

      ::critical_section_lock lock(&m_pcriticalsectionWindowMap);

      if (!m_windowmap.lookup(hwnd, pwindow))
      {

         return;

      }

      m_windowmap.erase_key(hwnd);

      while (pwindow->m_procedurelistPosted.pop_head(procedure))
      {

         procedurelistNeverRun.add_tail(procedure);

      }

   }


   bool windowing::queue_procedure_to_window(::HWND__ * hwnd, const ::procedure & procedure)
   {

      ::critical_section_lock lock(&m_pcriticalsectionWindowMap);

      ::pointer < ::windows::window > pwindow;

      if (!m_windowmap.lookup(hwnd, pwindow))
      {

         return false;

      }

      pwindow->m_procedurelistPosted.add_tail(procedure);

      // Posting never waits on the window's thread, so the queue and its wake stay one step.
      if (!::PostMessageW(hwnd, ::windows::WM_RUN_PROCEDURE, 0, 0))
      {

         pwindow->m_procedurelistPosted.erase_tail();

         return false;

      }

      return true;

   }


   bool windowing::take_procedure_of_window(::HWND__ * hwnd, ::procedure & procedure)
   {

      ::critical_section_lock lock(&m_pcriticalsectionWindowMap);

      ::pointer < ::windows::window > pwindow;

      if (!m_windowmap.lookup(hwnd, pwindow))
      {

         return false;

      }

      return pwindow->m_procedurelistPosted.pop_head(procedure);

   }


} // namespace windows
