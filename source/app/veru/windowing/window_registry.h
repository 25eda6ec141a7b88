#pragma once


#include "veru/object/particle.h"

#include <mutex>
#include <vector>


namespace windowing
{


   class window;


   // The system's top-level windows: each enters when its create message is handled and
   // leaves when it is destroyed, so the list never names a window that has gone.
   class window_registry :
      virtual public ::particle
   {
   public:


      window_registry();
      ~window_registry() override;


      // A window already listed is not listed twice.
      virtual void register_window(::windowing::window * pwindow);
      // An unlisted window changes nothing.
      virtual void erase_window(::windowing::window * pwindow);
      bool is_registered(::windowing::window * pwindow);
      long long window_count();
      // While on, new redraw records stay inactive and every frame repaints the whole window.
      virtual bool is_full_redraw_mode();


   protected:


      std::mutex m_mutex;
      // Not references: a window's own end takes it out.
      std::vector < ::windowing::window * > m_windowa;


   };


   // The registry of the process's system; none without a system.
   ::windowing::window_registry * system_window_registry();

   // The system registry's answer; no without a system.
   bool is_system_full_redraw_mode();


} // namespace windowing
