#include "veru/windowing/windowing_display.h"
#include "veru/user/interaction.h"

#include <algorithm>


namespace windowing
{


   display::display() = default;


   display::~display() = default;


   long long display::get_workspace_index(::user::interaction * puserinteraction)
   {

      // The plain display has no answer of its own for the system's query.
      if (m_bSystemWorkspaceQuery || ::is_null(puserinteraction))
      {

         return -1;

      }

      return get_best_workspace(puserinteraction->get_screen_rectangle(::user::e_layout_lading));

   }


   long long display::get_best_workspace(const ::rectangle_i32 &)
   {

      return -1;

   }


   namespace
   {


      long long shared_area(const ::rectangle_i32 & rectangleA, const ::rectangle_i32 & rectangleB)
      {

         const long long cx = (long long) std::min(rectangleA.right, rectangleB.right) - std::max(rectangleA.left, rectangleB.left);

         const long long cy = (long long) std::min(rectangleA.bottom, rectangleB.bottom) - std::max(rectangleA.top, rectangleB.top);

         return cx > 0 && cy > 0 ? cx * cy : 0;

      }


   } // namespace


   long long main_monitor_of(::veru::windowing::display * pdisplay, ::rectangle_i32 & rectangle)
   {

      return ::is_set(pdisplay) && pdisplay->get_monitor_rectangle(0, rectangle) ? 0 : -1;

   }


   long long best_monitor_of(::veru::windowing::display * pdisplay, ::rectangle_i32 & rectangleMonitor, const ::rectangle_i32 & rectangle)
   {

      if (::is_null(pdisplay))
      {

         return -1;

      }

      long long iBest = -1;

      long long iBestArea = 0;

      ::rectangle_i32 rectangleCandidate;

      for (::collection::index i = 0; pdisplay->get_monitor_rectangle(i, rectangleCandidate); i++)
      {

         const auto iArea = shared_area(rectangleCandidate, rectangle);

         if (iArea > iBestArea)
         {

            iBest = i;

            iBestArea = iArea;

            rectangleMonitor = rectangleCandidate;

         }

      }

      if (iBest >= 0)
      {

         return iBest;

      }

      return main_monitor_of(pdisplay, rectangleMonitor);

   }


   long long display::get_main_monitor(::rectangle_i32 & rectangle)
   {

      return main_monitor_of(this, rectangle);

   }


   long long display::get_best_monitor(::rectangle_i32 & rectangleMonitor, const ::rectangle_i32 & rectangle)
   {

      return best_monitor_of(this, rectangleMonitor, rectangle);

   }


   long long display::get_best_monitor_origin(::rectangle_i32 & rectangleOrigin, const ::rectangle_i32 & rectangle)
   {

      ::rectangle_i32 rectangleMonitor;

      const auto iMonitor = get_best_monitor(rectangleMonitor, rectangle);

      rectangleOrigin = { rectangleMonitor.left, rectangleMonitor.top, rectangleMonitor.left, rectangleMonitor.top };

      return iMonitor;

   }


   long long display::get_placement_rectangle(::rectangle_i32 & rectanglePlacement, const ::rectangle_i32 & rectangle, ::user::interaction *)
   {

      rectanglePlacement = rectangle;

      return 0;

   }


} // namespace windowing
