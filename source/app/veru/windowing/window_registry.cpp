#include "veru/windowing/window_registry.h"

#include "veru/platform/system.h"
#include "veru/veru/veru.h"

#include <algorithm>


namespace windowing
{


   window_registry::window_registry() = default;


   window_registry::~window_registry() = default;


   void window_registry::register_window(::windowing::window * pwindow)
   {

      if (::is_null(pwindow))
      {

         return;

      }

      std::lock_guard lock(m_mutex);

      if (std::find(m_windowa.begin(), m_windowa.end(), pwindow) == m_windowa.end())
      {

         m_windowa.push_back(pwindow);

      }

   }


   void window_registry::erase_window(::windowing::window * pwindow)
   {

      std::lock_guard lock(m_mutex);

      std::erase(m_windowa, pwindow);

   }


   bool window_registry::is_registered(::windowing::window * pwindow)
   {

      std::lock_guard lock(m_mutex);

      return std::find(m_windowa.begin(), m_windowa.end(), pwindow) != m_windowa.end();

   }


   long long window_registry::window_count()
   {

      std::lock_guard lock(m_mutex);

      return (long long) m_windowa.size();

   }


   bool window_registry::is_full_redraw_mode()
   {

      return false;

   }


   ::windowing::window_registry * system_window_registry()
   {

      auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

      return ::is_set(psystem) ? psystem->m_pwindowregistry.m_p : nullptr;

   }


   bool is_system_full_redraw_mode()
   {

      auto pregistry = system_window_registry();

      return ::is_set(pregistry) && pregistry->is_full_redraw_mode();

   }


} // namespace windowing
