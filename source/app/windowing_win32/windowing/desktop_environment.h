#pragma once


#include "veru/windowing/desktop_environment.h"


namespace windowing_win32
{


   // On Windows the desktop environment adds nothing to the framework's.
   class desktop_environment :
      public ::windowing::desktop_environment
   {
   public:


      desktop_environment();
      ~desktop_environment() override;


   };


} // namespace windowing_win32
