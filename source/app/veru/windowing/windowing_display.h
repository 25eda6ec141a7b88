#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/windowing/display.h"


namespace user { class interaction; }


namespace windowing
{


   // The display of the windowing service: monitors and workspaces as the elements' placement
   // asks for them. The platform's display answers what needs the operating system.
   class display :
      public ::veru::windowing::display
   {
   public:


      // Copied from the system: while it is on, only a platform display answers workspace queries.
      bool m_bSystemWorkspaceQuery = false;


      display();
      ~display() override;


      // The best workspace of the element's lading rectangle on the screen; -1 while the system
      // query is on and no platform display answers, and -1 for no workspace.
      virtual long long get_workspace_index(::user::interaction * puserinteraction);
      virtual long long get_best_workspace(const ::rectangle_i32 & rectangleScreen);
      // The main monitor's rectangle and index (the first monitor); -1 when there is none.
      virtual long long get_main_monitor(::rectangle_i32 & rectangle);
      // The monitor sharing most of its area with the rectangle, else the main monitor.
      virtual long long get_best_monitor(::rectangle_i32 & rectangleMonitor, const ::rectangle_i32 & rectangle);
      // A zero-size rectangle at the best monitor's top-left corner.
      virtual long long get_best_monitor_origin(::rectangle_i32 & rectangleOrigin, const ::rectangle_i32 & rectangle);
      // Echoes the rectangle; answers 0.
      virtual long long get_placement_rectangle(::rectangle_i32 & rectanglePlacement, const ::rectangle_i32 & rectangle, ::user::interaction * puserinteraction);


   };


   // The monitor rules on any display: the first monitor is the main one, and the best one
   // for a rectangle shares most of its area (the main one when none does); -1 without one.
   long long main_monitor_of(::veru::windowing::display * pdisplay, ::rectangle_i32 & rectangle);
   long long best_monitor_of(::veru::windowing::display * pdisplay, ::rectangle_i32 & rectangleMonitor, const ::rectangle_i32 & rectangle);


} // namespace windowing
