#pragma once


#include "veru/collection/pair_map.h"
#include "veru/windowing/windowing.h"


struct HWND__;
struct critical_section;


namespace windows
{


   class window;


   // The Win32 windowing's base: the map from native windows to their objects that the class
   // procedure of every framework window reads.
   class windowing :
      virtual public ::veru::windowing::windowing
   {
   public:


      // Holds a reference on every window object it maps, from WM_NCCREATE to WM_NCDESTROY.
      ::pair_map < ::HWND__ *, ::pointer < ::windows::window > > m_windowmap;
      // Every access to the map and to the windows' posted procedures takes it.
      ::critical_section * m_pcriticalsectionWindowMap = nullptr;


      windowing();
      ~windowing() override;


      // The first instance made in the process, while it lives; null when there is none.
      static ::windows::windowing * process_windowing();


      // Null for a handle without an object; a lookup never adds an entry.
      ::pointer < ::windows::window > mapped_window(::HWND__ * hwnd);

      // The entry takes a reference to the object and releases the one it held; no object removes it.
      void bind_window(::HWND__ * hwnd, ::windows::window * pwindow);

      // The destroyed window's entry goes, and with it the procedures it never ran.
      void unbind_window(::HWND__ * hwnd);

      // Queued on the window's object, then the window is woken. False when the handle has no
      // object in this process or the wake cannot be posted; nothing is queued then.
      bool queue_procedure_to_window(::HWND__ * hwnd, const ::procedure & procedure);

      // The oldest procedure posted to the window; false when none waits.
      bool take_procedure_of_window(::HWND__ * hwnd, ::procedure & procedure);


   };


} // namespace windows
