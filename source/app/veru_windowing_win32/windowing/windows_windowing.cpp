#include "veru_windowing_win32/windowing/windows_windowing.h"

#include "veru/heap/critical_section.h"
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


} // namespace windows
