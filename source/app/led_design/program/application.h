#pragma once


#include "led_design/canvas/live_output_window.h"
#include "veru/platform/application.h"


namespace led_design
{


   // The design tool's application until its shell is built: it reports the components the
   // program is built with, runs the main loop until it is asked to quit, and says what it
   // was asked to open.
   class application :
      public ::platform::application,
      public ::live_output_owner
   {
   public:


      application();
      ~application() override;


      int on_system_main() override;

      void on_request(::request * prequest) override;


   };


} // namespace led_design
