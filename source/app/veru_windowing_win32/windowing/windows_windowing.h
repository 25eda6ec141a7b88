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
      public ::veru::windowing::windowing
   {
   public:


      // Holds a reference on every window object it maps.
      ::pair_map < ::HWND__ *, ::pointer < ::windows::window > > m_windowmap;
      // Every access to the map, from the window procedures of all threads, takes it.
      ::critical_section * m_pcriticalsectionWindowMap = nullptr;


      windowing();
      ~windowing() override;


      // The first instance made in the process, while it lives; null when there is none.
      static ::windows::windowing * process_windowing();


   };


} // namespace windows
