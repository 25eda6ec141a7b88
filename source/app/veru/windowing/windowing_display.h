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


   };


} // namespace windowing
