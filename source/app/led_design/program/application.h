#pragma once


#include "veru/platform/application.h"


namespace led_design
{


   // The design tool's application until its shell is built: it reports the components the
   // program is built with and what it was asked to open, and ends.
   class application :
      public ::platform::application
   {
   public:


      application();
      ~application() override;


      int on_system_main() override;


   };


} // namespace led_design
