#pragma once


#include "veru/collection/array.h"
#include "veru/collection/pointer_array.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/windowing/display.h"
#include "veru/windowing/monitor.h"

#include <mutex>


enum enum_display : unsigned int;
namespace user { class activation; class interaction; }


namespace windowing
{


   // The display of the windowing service: a monitor list filled on first use, the main monitor,
   // the pointer, and the placement rules the elements ask for. A platform display supplies the
   // count, the rectangles and the pointer through the underscore hooks.
   class display :
      public ::veru::windowing::display
   {
   public:


      ::pointer_array < ::windowing::monitor > m_monitora;
      long long m_iMainMonitor = -1;
      long long m_iMainWorkspace = -1;
      bool m_bMonitorsEnumerated = false;
      // One per monitor, in any order, as the platform reports them.
      ::array < ::rectangle_i32 > m_rectangleaWorkArea;
      ::point_i32 m_pointCursor{};
      // Copied from the system: while it is on, only a platform display answers workspace queries.
      bool m_bSystemWorkspaceQuery = false;
      // Held while monitors are created or searched.
      std::recursive_mutex m_mutexDisplay;


      display();
      ~display() override;


      // Takes the system's workspace-query setting.
      void initialize(::particle * pparticleOwner) override;

      virtual void clear_monitors();
      virtual void on_clear_monitors();
      // The platform fills its monitor data; the plain display takes monitor 0 as the main one.
      virtual void enumerate_monitors();
      virtual bool set_main_monitor(long long iMonitor);
      virtual bool set_main_workspace(long long iWorkspace);
      virtual bool wkspace_to_monitor(::rectangle_i32 & rectangle);
      virtual bool _wkspace_to_monitor(::rectangle_i32 & rectangle, long long iMonitor, long long iWorkspace);
      virtual bool monitor_to_wkspace(::rectangle_i32 & rectangle);
      virtual bool _monitor_to_wkspace(::rectangle_i32 & rectangle, long long iWorkspace, long long iMonitor);
      virtual bool is_absolute_pointer_position_readily_gettable();
      virtual ::point_i32 get_cursor_position();
      virtual ::point_i32 _get_cursor_position();
      virtual long long get_intersecting_monitors(::array < ::rectangle_i32 > & rectangleaMonitor, ::array < ::rectangle_i32 > & rectangleaIntersect, const ::rectangle_i32 & rectangle);
      virtual ::windowing::monitor * get_monitor(long long iMonitor);
      virtual ::windowing::monitor * get_monitor_at(const ::point_i32 & point);

      virtual long long get_best_monitor(::rectangle_i32 * prectangleMonitor, const ::rectangle_i32 & rectangle, const ::user::activation & activation, ::user::interaction * puserinteraction);
      virtual ::windowing::monitor * get_best_monitor_object(const ::rectangle_i32 & rectangle);
      virtual long long adjust_to_best_monitor(::rectangle_i32 & rectangleOut, const ::rectangle_i32 & rectangle, bool bConsiderAllMonitors, ::user::interaction * puserinteraction);
      virtual long long _get_best_zoneing(::enum_display * pedisplay, ::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangle, bool bPreserveSize);
      virtual long long get_best_workspace(::rectangle_i32 * prectangleWorkspace, const ::rectangle_i32 & rectangle, const ::user::activation & activation, ::user::interaction * puserinteraction);
      virtual long long get_best_monitor_origin(::rectangle_i32 & rectangleOrigin, const ::rectangle_i32 & rectangle);
      virtual long long get_good_restore(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHint, ::user::interaction * puserinteraction, ::enum_display edisplay);

      // Echoes the rectangle; answers 0.
      virtual long long get_placement_rectangle(::rectangle_i32 & rectanglePlacement, const ::rectangle_i32 & rectangle, ::user::interaction * puserinteraction);
      virtual bool is_like_workspace(const ::rectangle_i32 & rectangleA, const ::rectangle_i32 & rectangleB);
      virtual long long get_main_monitor_index();
      virtual long long get_main_monitor(::rectangle_i32 & rectangle);
      virtual ::size_i32 get_main_monitor_size();
      virtual ::rectangle_i32 get_monitors_bounding_rectangle();
      virtual long long get_monitor_count();
      bool get_monitor_rectangle(::collection::index iMonitor, ::rectangle_i32 & rectangle) override;
      virtual bool _get_monitor_rectangle(long long iMonitor, ::rectangle_i32 & rectangle);
      virtual long long get_overlapping_monitor(const ::rectangle_i32 & rectangle);
      virtual long long get_workspace_count();
      virtual long long get_main_workspace(::rectangle_i32 & rectangle);
      virtual bool get_zoom_rectangle(long long iMonitor, ::rectangle_i32 & rectangle);
      virtual bool get_workspace_rectangle(long long iMonitor, ::rectangle_i32 & rectangle);
      virtual bool _get_workspace_rectangle(long long iMonitor, ::rectangle_i32 & rectangle);
      // -1 while the system query is on (a platform display answers then), and -1 for no workspace.
      virtual long long get_workspace_index(::user::interaction * puserinteraction);
      virtual bool is_zoned(const ::rectangle_i32 & rectangle);
      virtual bool is_zoned_in(const ::rectangle_i32 & rectangle, const ::rectangle_i32 & rectangleArea);
      virtual bool is_well_inside_any(const ::rectangle_i32 & rectangle);
      virtual bool is_well_inside(const ::rectangle_i32 & rectangle, const ::rectangle_i32 & rectangleArea);

      // The snap distance of zoning, in pixels, and the smallest window the system makes.
      virtual double get_zoning_distance();
      virtual ::size_i32 get_default_minimum_window_size();


   protected:


      // The overlap rule over monitor or workspace rectangles: the index chosen, or -1.
      long long choose_by_overlap(const ::rectangle_i32 & rectangle, bool bWorkspace);
      // The chosen index with its rectangle, the main monitor's without a choice; -1 without one.
      long long answer_choice(long long iChoice, ::rectangle_i32 * prectangle, bool bWorkspace);
      bool get_area_rectangle(long long iMonitor, ::rectangle_i32 & rectangle, bool bWorkspace);
      // Moves the rectangle by monitor minus workspace corner (sign 1) or the reverse (sign -1).
      bool shift_between_monitor_and_workspace(::rectangle_i32 & rectangle, long long iMonitor, long long iWorkspace, int iSign);
      // The square around the pointer, or the rectangle unchanged when the pointer cannot be read.
      void pointer_square(::rectangle_i32 & rectangle);


   };


   // "xy(left, top)-wh(width, height)", as the placement logs print a rectangle.
   ::string xy_wh(const ::rectangle_i32 & rectangle);
   // Wholly inside, edges included.
   bool is_inside(const ::rectangle_i32 & rectangleInner, const ::rectangle_i32 & rectangleOuter);

   // The monitor rules on any display: the first monitor is the main one, and the best one
   // for a rectangle shares most of its area (the main one when none does); -1 without one.
   long long main_monitor_of(::veru::windowing::display * pdisplay, ::rectangle_i32 & rectangle);
   long long best_monitor_of(::veru::windowing::display * pdisplay, ::rectangle_i32 & rectangleMonitor, const ::rectangle_i32 & rectangle);


} // namespace windowing
