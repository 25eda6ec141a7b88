#include "veru/user/interaction/interaction.h"
#include "veru/payload/numeric_narrowing.h"
#include "veru/user/interaction/display_word.h"
#include "veru/user/interaction/enum_display.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing_display.h"

#include <algorithm>
#include <cmath>


namespace user
{


   namespace
   {


      bool is_valid_placement_rectangle(const ::rectangle_i32 & rectangle)
      {

         return rectangle.right > rectangle.left && rectangle.bottom > rectangle.top;

      }


      // Truncated toward zero, then moved by the monitor's corner; beyond the int range it stops
      // at the range's end.
      int rate_coordinate(double d, int iOrigin)
      {

         return narrow_number < int >(std::trunc(d) + iOrigin);

      }


      bool is_docking_request(::enum_display edisplay)
      {

         return ((unsigned int) edisplay & ::e_display_docking_mask) != 0 && (unsigned int) edisplay < ::e_display_undefined;

      }


      // One axis of a docking rectangle: the near bit pins the near edge, the far bit the far
      // one, and a missing bit puts that edge at the middle; with the far bit the minimum size
      // may push the near edge back.
      void dock_axis(int & iNear, int & iFar, int iAreaNear, int iAreaFar, bool bNear, bool bFar, int iMinimum)
      {

         const int iMiddle = (iAreaNear + iAreaFar) / 2;

         iNear = bNear ? iAreaNear : iMiddle;

         if (!bFar)
         {

            iFar = iMiddle;

            return;

         }

         iFar = iAreaFar;

         if (iAreaFar - iNear < iMinimum)
         {

            iNear = iAreaFar - iMinimum;

         }

      }


      // A restore rectangle a tenth in from the workspace's origin with the given fractions.
      ::rectangle_i32 restore_band(int cx, int cy, const ::size_i32 & sizeMin, int iNumerator, int iDenominator)
      {

         return { cx / 10, cy / 10, cx / 10 + std::max(sizeMin.cx, iNumerator * cx / iDenominator), cy / 10 + std::max(sizeMin.cy, iNumerator * cy / iDenominator) };

      }


   } // namespace


   long long interaction::get_docking_rectangle(::rectangle_i32 & rectangleOut, const ::rectangle_i32 & rectangleHint, ::enum_display edisplay)
   {

      if (!is_docking_request(edisplay))
      {

         return -1;

      }

      ::rectangle_i32 w{};

      const auto iWorkspace = get_best_workspace(&w, rectangleHint, ::user::activation(0));

      if (iWorkspace < 0 || !is_valid_placement_rectangle(w))
      {

         return -1;

      }

      auto rectangle = rectangleHint;

      if (!is_valid_placement_rectangle(rectangle))
      {

         const int x = (w.left + w.right) / 2;

         const int y = (w.top + w.bottom) / 2;

         rectangle = { x, y, x, y };

      }

      const auto sizeMin = get_minimum_size();

      const unsigned int u = (unsigned int) edisplay;

      dock_axis(rectangle.top, rectangle.bottom, w.top, w.bottom, u & ::e_display_top, u & ::e_display_bottom, sizeMin.cy);

      dock_axis(rectangle.left, rectangle.right, w.left, w.right, u & ::e_display_left, u & ::e_display_right, sizeMin.cx);

      rectangleOut = rectangle;

      return iWorkspace;

   }


   void interaction::get_default_restore_display(::enum_display & edisplay)
   {

      edisplay = ::e_display_normal;

   }


   bool interaction::calculate_rate_rectangle(::rectangle_i32 & rectangleOut, const ::rectangle_type < double > & rectangleRate)
   {

      auto pdisplay = get_display();

      ::rectangle_i32 w{};

      if (::is_null(pdisplay) || pdisplay->get_main_monitor(w) < 0)
      {

         return false;

      }

      auto r = rectangleRate;

      const bool bAllZero = r.left == 0.0 && r.top == 0.0 && r.right == 0.0 && r.bottom == 0.0;

      const bool bNotANumber = std::isnan(r.left) || std::isnan(r.top) || std::isnan(r.right) || std::isnan(r.bottom);

      if (bAllZero || bNotANumber || r.left >= r.right || r.top >= r.bottom)
      {

         r = { 100.0, 100.0, 900.0, 500.0 };

      }
      else if (std::fabs(r.left) < 10.0 && std::fabs(r.top) < 10.0 && std::fabs(r.right) < 10.0 && std::fabs(r.bottom) < 10.0)
      {

         r = { r.left * w.width(), r.top * w.height(), r.right * w.width(), r.bottom * w.height() };

      }

      rectangleOut = { rate_coordinate(r.left, w.left), rate_coordinate(r.top, w.top), rate_coordinate(r.right, w.left), rate_coordinate(r.bottom, w.top) };

      return true;

   }


   long long interaction::calculate_broad_and_compact_restore(::rectangle_i32 * prectangleWorkspace, const ::size_i32 & sizeMinGiven, const ::rectangle_i32 & rectangleHint)
   {

      auto rectangle = rectangleHint;

      if (!is_valid_placement_rectangle(rectangle))
      {

         trace_information_format("calculate_broad_and_compact_restore rHint is empty");

         rectangle = get_screen_rectangle(::user::e_layout_lading);

      }

      trace_information_format("calculate_broad_and_compact_restore rHint : %s", ::windowing::xy_wh(rectangle).c_str());

      auto sizeMin = sizeMinGiven;

      if (sizeMin.cx < 1 || sizeMin.cy < 1)
      {

         trace_information_format("calculate_broad_and_compact_restore sizeMin is empty");

         sizeMin = get_minimum_size();

      }

      trace_information_format("calculate_broad_and_compact_restore sizeMin : (%d, %d)", sizeMin.cx, sizeMin.cy);

      auto pdisplay = get_display();

      ::rectangle_i32 w{};

      const auto iWorkspace = ::is_set(pdisplay) ? pdisplay->get_best_workspace(&w, rectangle, ::user::activation(0), this) : -1;

      if (iWorkspace < 0)
      {

         trace_information_format("calculate_broad_and_compact_restore no matching workspace");

         return iWorkspace;

      }

      trace_information_format("calculate_broad_and_compact_restore found best workspace : %lld", iWorkspace);

      const int cx = w.width();

      const int cy = w.height();

      const auto & b = m_rectangleRestoreBroad;

      const bool bBroadHolds = b.width() >= std::max(sizeMin.cx, 7 * cx / 10) && b.height() >= std::max(sizeMin.cy, 7 * cy / 10)
         && b.width() <= cx && b.height() <= cy;

      if (!bBroadHolds)
      {

         m_rectangleRestoreBroad = restore_band(cx, cy, sizeMin, 4, 5);

      }

      trace_information_format("calculate_broad_and_compact_restore restore broad : %s", ::windowing::xy_wh(m_rectangleRestoreBroad).c_str());

      const auto & k = m_rectangleRestoreCompact;

      // An empty compact rectangle would restore to nothing, even where the minimum is zero.
      const bool bCompactHolds = k.width() > 0 && k.height() > 0 && k.width() >= sizeMin.cx && k.width() <= std::max(sizeMin.cx, 5 * cx / 10)
         && k.height() >= sizeMin.cy && k.height() <= std::max(sizeMin.cy, 5 * cy / 10);

      if (!bCompactHolds)
      {

         m_rectangleRestoreCompact = restore_band(cx, cy, sizeMin, 2, 5);

      }

      trace_information_format("calculate_broad_and_compact_restore restore compact : %s", ::windowing::xy_wh(m_rectangleRestoreCompact).c_str());

      if (prectangleWorkspace)
      {

         *prectangleWorkspace = w;

         trace_information_format("calculate_broad_and_compact_restore worspace : %s", ::windowing::xy_wh(w).c_str());

      }

      return iWorkspace;

   }


   long long interaction::display_zoomed_placement(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHint, bool bApply, const ::user::activation & activation, const ::user::zorder & zorder)
   {

      const auto rectangleRequest = is_valid_placement_rectangle(rectangleHint) ? rectangleHint : get_screen_rectangle(::user::e_layout_design);

      ::rectangle_i32 rectangle{};

      long long iMonitor = -1;

      if (m_layout.state(::user::e_layout_previous_design).m_edisplay == ::e_display_zoomed)
      {

         // Already zoomed: the native window stands on its zoom rectangle.
         rectangle = get_screen_rectangle(::user::e_layout_design);

      }
      else if (auto pdisplay = get_display())
      {

         iMonitor = pdisplay->get_best_monitor(nullptr, rectangleRequest, activation, this);

         pdisplay->get_zoom_rectangle(iMonitor, rectangle);

      }

      if (bApply && (iMonitor >= 0 || is_valid_placement_rectangle(rectangleHint)))
      {

         // The zoomed rectangle ends 2 pixels above the monitor's zoom rectangle.
         if (iMonitor >= 0 && rectangle.bottom > 0)
         {

            rectangle.bottom -= 2;

         }

         set_sketch_zorder(zorder);

         place(rectangle, ::user::e_layout_sketch, nullptr);

      }

      if (prectangleOut)
      {

         *prectangleOut = rectangle;

      }

      return iMonitor;

   }


   long long interaction::good_restore(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHint, bool bApply, const ::user::activation & activation, const ::user::zorder & zorder, ::enum_display edisplay)
   {

      auto rectangle = rectangleHint;

      if (is_valid_placement_rectangle(rectangle))
      {

         trace_information_format("interaction::good_restore using rectangle parameter : %s", ::windowing::xy_wh(rectangle).c_str());

      }
      else
      {

         rectangle = get_screen_rectangle(::user::e_layout_design);

         trace_information_format("interaction::good_restore getting window_rectangle : %s", ::windowing::xy_wh(rectangle).c_str());

      }

      ::rectangle_i32 rectanglePlacement{};

      auto pdisplay = get_display();

      const auto iWorkspace = ::is_set(pdisplay) ? pdisplay->get_good_restore(&rectanglePlacement, rectangle, this, edisplay) : -1;

      if (bApply)
      {

         set_sketch_zorder(zorder);

         auto & stateSketch = m_layout.sketch();

         if (is_valid_placement_rectangle(rectanglePlacement) && iWorkspace >= 0)
         {

            place(rectanglePlacement, ::user::e_layout_sketch, nullptr);

            ::user::write_display(stateSketch, edisplay);

            trace_information_format("interaction::good_restore : %s", ::windowing::xy_wh(rectanglePlacement).c_str());

            trace_information_format("interaction::good_restore : %d", (int) edisplay);

         }
         else
         {

            place(rectangle, ::user::e_layout_sketch, nullptr);

            ::user::write_display(stateSketch, ::e_display_normal);

         }

         set_sketch_activation(activation);

         set_need_redraw({}, nullptr, {}, true);

         post_redraw(true);

      }

      if (prectangleOut)
      {

         *prectangleOut = rectanglePlacement;

      }

      if ((m_eflag & e_flag_parent_link_only) && m_pwindow)
      {

         m_pwindow->window_restore();

      }

      return iWorkspace;

   }


   long long interaction::place_docking(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHint, bool bApply, ::enum_display * pedisplay, const ::user::activation & activation, const ::user::zorder & zorder)
   {

      if (::is_null(pedisplay) || !is_docking_request(*pedisplay))
      {

         return place_zoning(prectangleOut, rectangleHint, bApply, pedisplay, activation, zorder);

      }

      const auto rectangleRequest = is_valid_placement_rectangle(rectangleHint) ? rectangleHint : get_screen_rectangle(::user::e_layout_design);

      ::rectangle_i32 rectanglePlacement{};

      const auto iWorkspace = get_docking_rectangle(rectanglePlacement, rectangleRequest, *pedisplay);

      if (bApply && is_valid_placement_rectangle(rectanglePlacement) && iWorkspace >= 0)
      {

         place_and_display_locked(rectanglePlacement, *pedisplay, activation, zorder);

      }

      if (prectangleOut)
      {

         *prectangleOut = rectanglePlacement;

      }

      return iWorkspace;

   }


   long long interaction::place_zoning(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHint, bool bApply, ::enum_display * pedisplay, const ::user::activation & activation, const ::user::zorder & zorder)
   {

      ::enum_display edisplayLocal = ::e_display_none;

      auto & edisplay = ::is_set(pedisplay) ? *pedisplay : edisplayLocal;

      edisplay = m_layout.layout().m_edisplay;

      ::rectangle_i32 rectanglePlacement{};

      long long iWorkspace = -1;

      const bool bHint = is_valid_placement_rectangle(rectangleHint);

      if (bHint)
      {

         auto pdisplay = get_display();

         iWorkspace = ::is_set(pdisplay) ? pdisplay->_get_best_zoneing(&edisplay, &rectanglePlacement, rectangleHint, false) : -1;

      }
      else
      {

         iWorkspace = get_best_zoneing(edisplay, &rectanglePlacement, rectangleHint, false);

      }

      if (bApply && (bHint || iWorkspace >= 0))
      {

         place_and_display_locked(rectanglePlacement, edisplay, activation, zorder);

      }

      if (prectangleOut)
      {

         *prectangleOut = rectanglePlacement;

      }

      return iWorkspace;

   }


   void interaction::place_and_display_locked(const ::rectangle_i32 & rectangle, ::enum_display & edisplay, const ::user::activation & activation, const ::user::zorder & zorder)
   {

      // The display request may take the element's lock again: the lock is re-entrant.
      ::user::interaction_lock lock(this);

      set_sketch_zorder(zorder);

      place(rectangle, ::user::e_layout_sketch, nullptr);

      display(edisplay, activation);

   }


   long long interaction::get_best_zoneing(::enum_display & edisplay, ::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleRequest, bool bPreserveSize)
   {

      edisplay = m_layout.layout().m_edisplay;

      const auto rectangle = is_valid_placement_rectangle(rectangleRequest) ? rectangleRequest : get_screen_rectangle(::user::e_layout_lading);

      auto pdisplay = get_display();

      return ::is_set(pdisplay) ? pdisplay->_get_best_zoneing(&edisplay, prectangleOut, rectangle, bPreserveSize) : -1;

   }


   long long interaction::get_best_workspace(::rectangle_i32 * prectangleWorkspace, const ::rectangle_i32 & rectangle, const ::user::activation & activation)
   {

      auto pdisplay = get_display();

      return ::is_set(pdisplay) ? pdisplay->get_best_workspace(prectangleWorkspace, rectangle, activation, this) : -1;

   }


   long long interaction::get_best_monitor(::rectangle_i32 * prectangleMonitor, const ::rectangle_i32 & rectangle, const ::user::activation & activation)
   {

      auto pdisplay = get_display();

      return ::is_set(pdisplay) ? pdisplay->get_best_monitor(prectangleMonitor, rectangle, activation, this) : -1;

   }


   long long interaction::get_preferred_restore(::rectangle_i32 &)
   {

      return -1;

   }


   ::rectangle_i32 interaction::get_design_size_rectangle()
   {

      const auto & size = m_layout.design().m_size;

      return { 0, 0, size.cx, size.cy };

   }


} // namespace user
