#include "veru/windowing/windowing_display.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/platform/system.h"
#include "veru/user/interaction/interaction.h"

#include <algorithm>
#include <climits>


namespace windowing
{


   namespace
   {


      bool is_valid_rectangle(const ::rectangle_i32 & rectangle)
      {

         return rectangle.right > rectangle.left && rectangle.bottom > rectangle.top;

      }


      // The area two rectangles share, 0 when they only touch or miss. Up to (2^32 - 1)^2 for
      // rectangles spanning every coordinate: only unsigned 64 bits hold it.
      unsigned long long overlap_area(const ::rectangle_i32 & rectangleA, const ::rectangle_i32 & rectangleB)
      {

         const long long cx = (long long) std::min(rectangleA.right, rectangleB.right) - std::max(rectangleA.left, rectangleB.left);

         const long long cy = (long long) std::min(rectangleA.bottom, rectangleB.bottom) - std::max(rectangleA.top, rectangleB.top);

         return cx > 0 && cy > 0 ? (unsigned long long) cx * (unsigned long long) cy : 0;

      }


      bool is_index_of(long long iIndex, long long iCount)
      {

         return iIndex == -1 || (iIndex >= 0 && iIndex < iCount);

      }


      // Answers false at once for an invalid rectangle; otherwise the first monitor whose monitor
      // or workspace rectangle passes the test.
      template < typename TEST >
      bool any_monitor_area(display * pdisplay, const ::rectangle_i32 & rectangle, TEST test)
      {

         if (!is_valid_rectangle(rectangle))
         {

            return false;

         }

         for (long long i = 0; i < pdisplay->get_monitor_count(); i++)
         {

            ::rectangle_i32 rectangleMonitor;

            ::rectangle_i32 rectangleWorkspace;

            if (!pdisplay->get_monitor_rectangle(i, rectangleMonitor) || !pdisplay->get_workspace_rectangle(i, rectangleWorkspace))
            {

               continue;

            }

            if (test(rectangle, rectangleMonitor) || test(rectangle, rectangleWorkspace))
            {

               return true;

            }

         }

         return false;

      }


   } // namespace


   ::string xy_wh(const ::rectangle_i32 & rectangle)
   {

      ::string str;

      str.format("xy(%d, %d)-wh(%d, %d)", rectangle.left, rectangle.top, rectangle.width(), rectangle.height());

      return str;

   }


   bool is_inside(const ::rectangle_i32 & rectangleInner, const ::rectangle_i32 & rectangleOuter)
   {

      return rectangleInner.left >= rectangleOuter.left && rectangleInner.right <= rectangleOuter.right
         && rectangleInner.top >= rectangleOuter.top && rectangleInner.bottom <= rectangleOuter.bottom;

   }


   display::display() = default;


   display::~display() = default;


   void display::initialize(::particle * pparticleOwner)
   {

      ::veru::windowing::display::initialize(pparticleOwner);

      if (auto psystem = ::platform::current_system())
      {

         m_bSystemWorkspaceQuery = psystem->m_bSystemWorkspaceQuery;

      }

   }


   void display::clear_monitors()
   {

      on_clear_monitors();

      std::lock_guard lock(m_mutexDisplay);

      m_monitora.clear();

   }


   void display::on_clear_monitors()
   {

   }


   void display::enumerate_monitors()
   {

      m_bMonitorsEnumerated = true;

      if (m_iMainMonitor < 0 && get_monitor_count() > 0)
      {

         m_iMainMonitor = 0;

      }

   }


   bool display::set_main_monitor(long long iMonitor)
   {

      if (!is_index_of(iMonitor, get_monitor_count()))
      {

         return false;

      }

      m_iMainMonitor = iMonitor;

      return true;

   }


   bool display::set_main_workspace(long long iWorkspace)
   {

      if (!is_index_of(iWorkspace, get_workspace_count()))
      {

         return false;

      }

      m_iMainWorkspace = iWorkspace;

      return true;

   }


   bool display::wkspace_to_monitor(::rectangle_i32 & rectangle)
   {

      const auto iWorkspace = get_best_workspace(nullptr, rectangle, ::user::activation(0), nullptr);

      return _wkspace_to_monitor(rectangle, iWorkspace, iWorkspace);

   }


   bool display::_wkspace_to_monitor(::rectangle_i32 & rectangle, long long iMonitor, long long iWorkspace)
   {

      return shift_between_monitor_and_workspace(rectangle, iMonitor, iWorkspace, 1);

   }


   bool display::monitor_to_wkspace(::rectangle_i32 & rectangle)
   {

      const auto iMonitor = get_best_monitor(nullptr, rectangle, ::user::activation(0), nullptr);

      return _monitor_to_wkspace(rectangle, iMonitor, iMonitor);

   }


   bool display::_monitor_to_wkspace(::rectangle_i32 & rectangle, long long iWorkspace, long long iMonitor)
   {

      return shift_between_monitor_and_workspace(rectangle, iMonitor, iWorkspace, -1);

   }


   bool display::shift_between_monitor_and_workspace(::rectangle_i32 & rectangle, long long iMonitor, long long iWorkspace, int iSign)
   {

      ::rectangle_i32 rectangleMonitor;

      ::rectangle_i32 rectangleWorkspace;

      if (!get_monitor_rectangle(iMonitor, rectangleMonitor) || !get_workspace_rectangle(iWorkspace, rectangleWorkspace))
      {

         return false;

      }

      const int dx = iSign * (rectangleMonitor.left - rectangleWorkspace.left);

      const int dy = iSign * (rectangleMonitor.top - rectangleWorkspace.top);

      rectangle = { rectangle.left + dx, rectangle.top + dy, rectangle.right + dx, rectangle.bottom + dy };

      return true;

   }


   bool display::is_absolute_pointer_position_readily_gettable()
   {

      return true;

   }


   ::point_i32 display::get_cursor_position()
   {

      m_pointCursor = _get_cursor_position();

      return m_pointCursor;

   }


   ::point_i32 display::_get_cursor_position()
   {

      throw ::interface_only();

   }


   long long display::get_intersecting_monitors(::array < ::rectangle_i32 > & rectangleaMonitor, ::array < ::rectangle_i32 > & rectangleaIntersect, const ::rectangle_i32 & rectangle)
   {

      const auto iCount = get_monitor_count();

      for (long long i = 0; i < iCount; i++)
      {

         ::rectangle_i32 rectangleMonitor;

         if (!get_monitor_rectangle(i, rectangleMonitor))
         {

            continue;

         }

         const ::rectangle_i32 rectangleIntersect{ std::max(rectangle.left, rectangleMonitor.left), std::max(rectangle.top, rectangleMonitor.top), std::min(rectangle.right, rectangleMonitor.right), std::min(rectangle.bottom, rectangleMonitor.bottom) };

         const bool bX = rectangleIntersect.left < rectangleIntersect.right || (rectangleIntersect.left == rectangleIntersect.right && rectangle.left == rectangleMonitor.left);

         const bool bY = rectangleIntersect.top < rectangleIntersect.bottom || (rectangleIntersect.top == rectangleIntersect.bottom && rectangle.top == rectangleMonitor.top);

         if (bX && bY)
         {

            rectangleaMonitor.add(rectangleMonitor);

            rectangleaIntersect.add(rectangleIntersect);

         }

      }

      return iCount;

   }


   ::windowing::monitor * display::get_monitor(long long iMonitor)
   {

      std::lock_guard lock(m_mutexDisplay);

      if (iMonitor < 0 || iMonitor >= get_monitor_count())
      {

         return nullptr;

      }

      if (m_monitora.size() < iMonitor + 1)
      {

         m_monitora.set_size(iMonitor + 1);

      }

      auto & pmonitor = m_monitora[iMonitor];

      if (!pmonitor)
      {

         trace_information_format("create_monitor");

         ::factory::__øconstruct(this, ::factory::process_factory(), pmonitor);

         pmonitor->m_iIndex = iMonitor;

         pmonitor->m_pdisplay = this;

      }

      return pmonitor;

   }


   ::windowing::monitor * display::get_monitor_at(const ::point_i32 & point)
   {

      std::lock_guard lock(m_mutexDisplay);

      for (long long i = 0; i < get_monitor_count(); i++)
      {

         ::rectangle_i32 rectangle;

         if (get_monitor_rectangle(i, rectangle) && point.x >= rectangle.left && point.x <= rectangle.right && point.y >= rectangle.top && point.y <= rectangle.bottom)
         {

            return get_monitor(i);

         }

      }

      return nullptr;

   }


   long long display::get_placement_rectangle(::rectangle_i32 & rectanglePlacement, const ::rectangle_i32 & rectangle, ::user::interaction *)
   {

      rectanglePlacement = rectangle;

      return 0;

   }


   bool display::is_like_workspace(const ::rectangle_i32 & rectangleA, const ::rectangle_i32 & rectangleB)
   {

      return rectangleA == rectangleB;

   }


   long long display::get_main_monitor_index()
   {

      if (!m_bMonitorsEnumerated)
      {

         enumerate_monitors();

      }

      return m_iMainMonitor;

   }


   long long display::get_main_monitor(::rectangle_i32 & rectangle)
   {

      const auto iMonitor = get_main_monitor_index();

      ::rectangle_i32 rectangleMonitor;

      if (!get_monitor_rectangle(iMonitor, rectangleMonitor))
      {

         return -1;

      }

      rectangle = rectangleMonitor;

      return iMonitor;

   }


   ::size_i32 display::get_main_monitor_size()
   {

      ::rectangle_i32 rectangle{};

      get_main_monitor(rectangle);

      return rectangle.size();

   }


   ::rectangle_i32 display::get_monitors_bounding_rectangle()
   {

      ::rectangle_i32 rectangleBound{ INT_MAX, INT_MAX, INT_MIN, INT_MIN };

      std::lock_guard lock(m_mutexDisplay);

      for (auto & pmonitor : m_monitora)
      {

         if (!pmonitor)
         {

            continue;

         }

         const auto & rectangle = pmonitor->m_rectangleMonitor;

         rectangleBound = { std::min(rectangleBound.left, rectangle.left), std::min(rectangleBound.top, rectangle.top), std::max(rectangleBound.right, rectangle.right), std::max(rectangleBound.bottom, rectangle.bottom) };

      }

      return rectangleBound;

   }


   long long display::get_monitor_count()
   {

      return m_monitora.size();

   }


   bool display::get_monitor_rectangle(::collection::index iMonitor, ::rectangle_i32 & rectangle)
   {

      // Held across lookup and read: a re-enumeration on another thread frees the old monitors.
      std::lock_guard lock(m_mutexDisplay);

      auto pmonitor = get_monitor(iMonitor);

      if (::is_null(pmonitor))
      {

         return false;

      }

      pmonitor->monitor_rectangle(rectangle);

      return true;

   }


   bool display::_get_monitor_rectangle(long long, ::rectangle_i32 &)
   {

      return false;

   }


   long long display::get_overlapping_monitor(const ::rectangle_i32 & rectangle)
   {

      long long iBest = -1;

      unsigned long long uBestArea = 0;

      for (long long i = 0; i < get_monitor_count(); i++)
      {

         ::rectangle_i32 rectangleMonitor;

         if (!get_monitor_rectangle(i, rectangleMonitor))
         {

            continue;

         }

         const auto uArea = overlap_area(rectangle, rectangleMonitor);

         if (uArea > uBestArea)
         {

            iBest = i;

            uBestArea = uArea;

         }

      }

      return iBest;

   }


   long long display::get_workspace_count()
   {

      return get_monitor_count();

   }


   long long display::get_main_workspace(::rectangle_i32 & rectangle)
   {

      const auto iMonitor = get_main_monitor_index();

      ::rectangle_i32 rectangleWorkspace;

      if (!get_workspace_rectangle(iMonitor, rectangleWorkspace))
      {

         return -1;

      }

      rectangle = rectangleWorkspace;

      return iMonitor;

   }


   bool display::get_zoom_rectangle(long long iMonitor, ::rectangle_i32 & rectangle)
   {

      return get_workspace_rectangle(iMonitor, rectangle);

   }


   bool display::get_workspace_rectangle(long long iMonitor, ::rectangle_i32 & rectangle)
   {

      // Held across lookup and read: a re-enumeration on another thread frees the old monitors.
      std::lock_guard lock(m_mutexDisplay);

      auto pmonitor = get_monitor(iMonitor);

      if (::is_null(pmonitor))
      {

         return false;

      }

      pmonitor->workspace_rectangle(rectangle);

      return true;

   }


   bool display::_get_workspace_rectangle(long long, ::rectangle_i32 &)
   {

      return false;

   }


   long long display::get_workspace_index(::user::interaction * puserinteraction)
   {

      // The plain display has no answer of its own for the system's query.
      if (m_bSystemWorkspaceQuery || ::is_null(puserinteraction))
      {

         return -1;

      }

      return get_best_workspace(nullptr, puserinteraction->get_screen_rectangle(::user::e_layout_lading), ::user::activation(0), nullptr);

   }


   bool display::is_zoned(const ::rectangle_i32 & rectangle)
   {

      return any_monitor_area(this, rectangle, [this](const ::rectangle_i32 & r, const ::rectangle_i32 & a) { return is_zoned_in(r, a); });

   }


   bool display::is_zoned_in(const ::rectangle_i32 & r, const ::rectangle_i32 & a)
   {

      const auto n = get_default_minimum_window_size();

      if (!is_inside(r, a) || r.width() < n.cx || r.height() < n.cy)
      {

         return false;

      }

      if (r.left == a.left)
      {

         if (r.top == a.top)
         {

            if (r.bottom == a.bottom)
            {

               return r.right < a.right - n.cx;

            }

            return (r.right == a.right || r.right < a.right - n.cx) && r.bottom < a.bottom - n.cy;

         }

         return r.top > a.top + n.cy && (r.right == a.right || r.right < a.right - n.cx);

      }

      if (r.right != a.right)
      {

         return false;

      }

      if (r.top == a.top)
      {

         if (r.bottom == a.bottom)
         {

            return r.left > a.left + n.cx;

         }

         return r.left > a.left + n.cx && r.bottom < a.bottom - n.cy;

      }

      return r.top > a.top + n.cy && r.left > a.left + n.cx;

   }


   bool display::is_well_inside_any(const ::rectangle_i32 & rectangle)
   {

      return any_monitor_area(this, rectangle, [this](const ::rectangle_i32 & r, const ::rectangle_i32 & a) { return is_well_inside(r, a); });

   }


   bool display::is_well_inside(const ::rectangle_i32 & r, const ::rectangle_i32 & a)
   {

      const auto n = get_default_minimum_window_size();

      if (!is_inside(r, a) || r.width() < n.cx || r.height() < n.cy)
      {

         return false;

      }

      return r.left >= a.left + n.cx / 8 && r.right <= a.right - n.cx / 8
         && r.top >= a.top + n.cy / 8 && r.bottom <= a.bottom - n.cy / 8;

   }


   double display::get_zoning_distance()
   {

      return 10.0;

   }


   ::size_i32 display::get_default_minimum_window_size()
   {

      return { 136, 39 };

   }


   long long main_monitor_of(::veru::windowing::display * pdisplay, ::rectangle_i32 & rectangle)
   {

      if (auto pdisplayWindowing = dynamic_cast < ::windowing::display * >(pdisplay))
      {

         return pdisplayWindowing->get_main_monitor(rectangle);

      }

      return ::is_set(pdisplay) && pdisplay->get_monitor_rectangle(0, rectangle) ? 0 : -1;

   }


   long long best_monitor_of(::veru::windowing::display * pdisplay, ::rectangle_i32 & rectangleMonitor, const ::rectangle_i32 & rectangle)
   {

      if (::is_null(pdisplay))
      {

         return -1;

      }

      long long iBest = -1;

      unsigned long long uBestArea = 0;

      ::rectangle_i32 rectangleCandidate;

      for (::collection::index i = 0; pdisplay->get_monitor_rectangle(i, rectangleCandidate); i++)
      {

         const auto uArea = overlap_area(rectangleCandidate, rectangle);

         if (uArea > uBestArea)
         {

            iBest = i;

            uBestArea = uArea;

            rectangleMonitor = rectangleCandidate;

         }

      }

      if (iBest >= 0)
      {

         return iBest;

      }

      return main_monitor_of(pdisplay, rectangleMonitor);

   }


} // namespace windowing
