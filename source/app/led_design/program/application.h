#pragma once


#include "led_design/canvas/live_output_window.h"
#include "veru/handler/handler.h"
#include "veru/platform/application.h"


namespace led_design
{


   // The design tool's application until its shell is built: it reports the components the
   // program is built with, runs the main loop until it is asked to quit, and says what it
   // was asked to open.
   class application :
      public ::platform::application,
      public ::handler::handler,
      public ::live_output_owner
   {
   public:


      application();
      ~application() override;


      int on_system_main() override;

      void on_request(::request * prequest) override;

      // No thread of its own yet: what its session queues is handled at once, on the thread
      // that routes it (the system's for posted requests).
      void add_request(::request * prequest) override;

      long long finalize() override;


   };


} // namespace led_design
