#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/object/particle.h"


struct HWND__;


namespace windows
{


   // Native window handles, in the order they were listed.
   class hwnd_array :
      public ::comparable_array < ::HWND__ * >,
      virtual public ::particle
   {
   };


} // namespace windows


namespace windowing_win32
{


   // The visible top-level windows of the current desktop, in the order the system reports them.
   ::pointer < ::windows::hwnd_array > list_visible_desktop_windows();


} // namespace windowing_win32
