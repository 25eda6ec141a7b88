#include "veru/windowing/windowing_display.h"
#include "veru/user/interaction/enum_display.h"
#include "veru/user/interaction/interaction.h"

#include <algorithm>
#include <cmath>


namespace windowing
{


   namespace
   {


      constexpr int g_iActivationUnderMouseCursor = 8;

      constexpr unsigned int g_uLeft = 0x10000;
      constexpr unsigned int g_uTop = 0x20000;
      constexpr unsigned int g_uRight = 0x40000;
      constexpr unsigned int g_uBottom = 0x80000;


      bool is_valid_placement(const ::rectangle_i32 & rectangle)
      {

         return rectangle.right > rectangle.left && rectangle.bottom > rectangle.top;

      }


      bool is_all_zero(const ::rectangle_i32 & rectangle)
      {

         return rectangle.left == 0 && rectangle.top == 0 && rectangle.right == 0 && rectangle.bottom == 0;

      }


      ::rectangle_i32 moved_to(const ::rectangle_i32 & rectangle, int x, int y)
      {

         return { x, y, x + rectangle.width(), y + rectangle.height() };

      }


      ::rectangle_i32 sized_at(int x, int y, int cx, int cy)
      {

         return { x, y, x + cx, y + cy };

      }


      // The zoning tolerance: -D/2 to D, widened to -D to 2D when the caller asks for the edge.
      bool edge_accepted(long long d, double dDistance, bool bAsked)
      {

         if (bAsked)
         {

            return d >= -dDistance && d <= 2.0 * dDistance;

         }

         return d >= -dDistance / 2.0 && d <= dDistance;

      }


      // Snaps the near edge, then the far one, of one axis; answers the bits of the edges that snapped.
      unsigned int snap_axis(int & iNear, int & iFar, int iRequestNear, int iRequestFar, int iAreaNear, int iAreaFar, double dDistance, unsigned int uAsked, unsigned int uNear, unsigned int uFar, bool bPreserveSize)
      {

         unsigned int uSnapped = 0;

         if (edge_accepted((long long) iRequestNear - iAreaNear, dDistance, uAsked & uNear))
         {

            const int iShift = iAreaNear - iNear;

            iNear = iAreaNear;

            iFar += bPreserveSize ? iShift : 0;

            uSnapped |= uNear;

         }

         if ((uSnapped && bPreserveSize) || !edge_accepted((long long) iRequestFar - iAreaFar, dDistance, uAsked & uFar))
         {

            return uSnapped;

         }

         const int iShift = iAreaFar - iFar;

         iFar = iAreaFar;

         iNear += bPreserveSize ? iShift : 0;

         return uSnapped | uFar;

      }


      int bit_count(unsigned int u, unsigned int uA, unsigned int uB)
      {

         return ((u & uA) ? 1 : 0) + ((u & uB) ? 1 : 0);

      }


      // Two gaps close enough to each other that the window should fill the axis.
      bool fills_axis(long long a, long long b)
      {

         return std::abs(a - b) < (a + b) / 3;

      }


   } // namespace


   void display::pointer_square(::rectangle_i32 & rectangle)
   {

      if (!is_absolute_pointer_position_readily_gettable())
      {

         trace_warning_format("This windowing system !is_absolute_pointer_position_readily_gettable(). Is there a specific flag to set at window creation for enabling ::user::e_activation_under_mouse_cursor?");

         return;

      }

      const auto point = get_cursor_position();

      rectangle = { point.x - 5, point.y - 5, point.x + 5, point.y + 5 };

   }


   long long display::choose_by_overlap(const ::rectangle_i32 & rectangle, bool bWorkspace)
   {

      long long iChoice = -1;

      unsigned long long uBestArea = 0;

      long long iInside = -1;

      for (long long i = 0; i < get_monitor_count(); i++)
      {

         ::rectangle_i32 rectangleCandidate;

         if (!get_area_rectangle(i, rectangleCandidate, bWorkspace))
         {

            continue;

         }

         const int iLeft = std::max(rectangle.left, rectangleCandidate.left);

         const int iRight = std::min(rectangle.right, rectangleCandidate.right);

         const int iTop = std::max(rectangle.top, rectangleCandidate.top);

         const int iBottom = std::min(rectangle.bottom, rectangleCandidate.bottom);

         const bool bX = iLeft < iRight || (iLeft == iRight && rectangle.left == rectangleCandidate.left);

         const bool bY = iTop < iBottom || (iTop == iBottom && rectangle.top == rectangleCandidate.top);

         if (bX && bY)
         {

            const long long cx = (long long) iRight - iLeft;

            const long long cy = (long long) iBottom - iTop;

            // Up to (2^32 - 1)^2 for rectangles spanning every coordinate: only unsigned 64 bits hold it.
            const auto uArea = cx < 1 || cy < 1 ? 0ull : (unsigned long long) cx * (unsigned long long) cy;

            // The first touching monitor counts even with no area.
            if (iChoice < 0 || uArea > uBestArea)
            {

               iChoice = i;

               uBestArea = uArea;

            }

         }
         else if (iInside < 0 && is_inside(rectangle, rectangleCandidate))
         {

            // Only an empty rectangle lies inside a monitor it does not touch: the choice when
            // no monitor touches it.
            iInside = i;

         }

      }

      return iChoice >= 0 ? iChoice : iInside;

   }


   long long display::answer_choice(long long iChoice, ::rectangle_i32 * prectangle, bool bWorkspace)
   {

      if (iChoice < 0)
      {

         iChoice = get_main_monitor_index();

      }

      ::rectangle_i32 rectangle;

      if (!get_area_rectangle(iChoice, rectangle, bWorkspace))
      {

         return -1;

      }

      if (prectangle)
      {

         *prectangle = rectangle;

      }

      return iChoice;

   }


   bool display::get_area_rectangle(long long iMonitor, ::rectangle_i32 & rectangle, bool bWorkspace)
   {

      return bWorkspace ? get_workspace_rectangle(iMonitor, rectangle) : get_monitor_rectangle(iMonitor, rectangle);

   }


   long long display::get_best_monitor(::rectangle_i32 * prectangleMonitor, const ::rectangle_i32 & rectangleRequest, const ::user::activation & activation, ::user::interaction *)
   {

      auto rectangle = rectangleRequest;

      if ((activation.m_iKind & g_iActivationUnderMouseCursor) || is_all_zero(rectangle))
      {

         pointer_square(rectangle);

      }

      return answer_choice(choose_by_overlap(rectangle, false), prectangleMonitor, false);

   }


   long long display::get_best_workspace(::rectangle_i32 * prectangleWorkspace, const ::rectangle_i32 & rectangleRequest, const ::user::activation & activation, ::user::interaction *)
   {

      trace_information_format("display::get_best_workspace");

      auto rectangle = rectangleRequest;

      if (activation.m_iKind & g_iActivationUnderMouseCursor)
      {

         trace_information_format("get_best_workspace ::user::e_activation_under_mouse_cursor");

         pointer_square(rectangle);

      }

      return answer_choice(choose_by_overlap(rectangle, true), prectangleWorkspace, true);

   }


   ::windowing::monitor * display::get_best_monitor_object(const ::rectangle_i32 & rectangle)
   {

      for (long long i = 0; i < get_monitor_count(); i++)
      {

         ::rectangle_i32 rectangleMonitor;

         if (get_monitor_rectangle(i, rectangleMonitor) && is_inside(rectangle, rectangleMonitor))
         {

            return get_monitor(i);

         }

      }

      return get_monitor(choose_by_overlap(rectangle, false));

   }


   long long display::get_best_monitor_origin(::rectangle_i32 & rectangleOrigin, const ::rectangle_i32 & rectangle)
   {

      ::rectangle_i32 rectangleMonitor;

      const auto iMonitor = get_best_monitor(&rectangleMonitor, rectangle, ::user::activation(0), nullptr);

      if (iMonitor >= 0)
      {

         rectangleOrigin = { rectangleMonitor.left, rectangleMonitor.top, rectangleMonitor.left, rectangleMonitor.top };

      }

      return iMonitor;

   }


   long long display::adjust_to_best_monitor(::rectangle_i32 & rectangleOut, const ::rectangle_i32 & rectangle, bool bConsiderAllMonitors, ::user::interaction * puserinteraction)
   {

      ::rectangle_i32 rectangleMonitor;

      const auto iMonitor = get_best_monitor(&rectangleMonitor, rectangle, ::user::activation(0), nullptr);

      const auto sizeMin = ::is_set(puserinteraction) ? puserinteraction->get_minimum_size() : get_default_minimum_window_size();

      ::rectangle_i32 rectangleVisible{};

      if (bConsiderAllMonitors)
      {

         ::array < ::rectangle_i32 > rectangleaMonitor;

         ::array < ::rectangle_i32 > rectangleaIntersect;

         get_intersecting_monitors(rectangleaMonitor, rectangleaIntersect, rectangle);

         bool bFirst = true;

         for (const auto & rectangleIntersect : rectangleaIntersect)
         {

            if (!is_valid_placement(rectangleIntersect))
            {

               continue;

            }

            rectangleVisible = bFirst ? rectangleIntersect : ::rectangle_i32{ std::min(rectangleVisible.left, rectangleIntersect.left), std::min(rectangleVisible.top, rectangleIntersect.top), std::max(rectangleVisible.right, rectangleIntersect.right), std::max(rectangleVisible.bottom, rectangleIntersect.bottom) };

            bFirst = false;

         }

      }
      else
      {

         const ::rectangle_i32 rectangleIntersect{ std::max(rectangle.left, rectangleMonitor.left), std::max(rectangle.top, rectangleMonitor.top), std::min(rectangle.right, rectangleMonitor.right), std::min(rectangle.bottom, rectangleMonitor.bottom) };

         if (is_valid_placement(rectangleIntersect))
         {

            rectangleVisible = rectangleIntersect;

         }

      }

      const int cxMonitor = rectangleMonitor.width();

      const int cyMonitor = rectangleMonitor.height();

      if (rectangleVisible.width() >= sizeMin.cx && rectangleVisible.height() >= sizeMin.cy
         && rectangleVisible.width() <= 0.9 * cxMonitor && rectangleVisible.height() <= 0.9 * cyMonitor)
      {

         if (!bConsiderAllMonitors)
         {

            rectangleOut = rectangleVisible;

         }

         return -1;

      }

      const int w = std::max(sizeMin.cx, (int) ((long long) cxMonitor * 2 / 5));

      const int h = std::max(sizeMin.cy, (int) ((long long) cyMonitor * 2 / 5));

      const int u = cxMonitor / 7;

      const int t = cyMonitor / 7;

      if (cxMonitor < u + w || cyMonitor < h + t)
      {

         rectangleOut = rectangleMonitor;

         return iMonitor;

      }

      auto rectangleNew = sized_at(rectangleMonitor.left + u, rectangleMonitor.top + t, w, h);

      if (rectangleNew.right > rectangleMonitor.right - u)
      {

         rectangleNew = moved_to(rectangleNew, rectangleMonitor.right - u - w, rectangleNew.top);

      }

      if (rectangleNew.bottom > rectangleMonitor.bottom - t)
      {

         rectangleNew = moved_to(rectangleNew, rectangleNew.left, rectangleMonitor.bottom - t - h);

      }

      rectangleOut = rectangleNew;

      return iMonitor;

   }


   long long display::_get_best_zoneing(::enum_display * pedisplay, ::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleRequest, bool bPreserveSize)
   {

      ::rectangle_i32 w{};

      const auto iWorkspace = get_best_workspace(&w, rectangleRequest, ::user::activation(0), nullptr);

      trace_information_format("display::_get_best_zoneing rectangleWorkspace : %s", xy_wh(w).c_str());

      auto r = rectangleRequest;

      const unsigned int uAsked = ::is_set(pedisplay) ? (unsigned int) *pedisplay : 0;

      const double d = get_zoning_distance();

      unsigned int uResult = 0;

      // The opposite edge is tested too unless the size is kept: a rectangle that meets both
      // edges of an axis then holds both bits, so one meeting all four becomes the zoomed state.
      uResult |= snap_axis(r.top, r.bottom, rectangleRequest.top, rectangleRequest.bottom, w.top, w.bottom, d, uAsked, g_uTop, g_uBottom, bPreserveSize);

      uResult |= snap_axis(r.left, r.right, rectangleRequest.left, rectangleRequest.right, w.left, w.right, d, uAsked, g_uLeft, g_uRight, bPreserveSize);

      auto iHorizontal = bit_count(uResult, g_uLeft, g_uRight);

      auto iVertical = bit_count(uResult, g_uTop, g_uBottom);

      if (iVertical == 0 && iHorizontal == 1 && fills_axis(std::abs((long long) r.top - w.top), std::abs((long long) w.bottom - r.bottom)))
      {

         r.top = w.top;

         r.bottom = w.bottom;

         uResult |= g_uTop | g_uBottom;

         iVertical = 2;

      }
      else if (iHorizontal == 0 && iVertical == 1 && fills_axis(std::abs((long long) r.left - w.left), std::abs((long long) w.right - r.right)))
      {

         r.left = w.left;

         r.right = w.right;

         uResult |= g_uLeft | g_uRight;

         iHorizontal = 2;

      }

      ::enum_display edisplay = ::e_display_normal;

      ::rectangle_i32 rectangleOut = rectangleRequest;

      if (iHorizontal == 2 && iVertical == 2)
      {

         edisplay = ::e_display_zoomed;

         rectangleOut = w;

      }
      else
      {

         const bool bCorner = iHorizontal == 1 && iVertical == 1;

         if (!bCorner && ((iHorizontal == 1 && iVertical != 2) || (iVertical == 1 && iHorizontal != 2)))
         {

            uResult = 0;

         }
         else if (!bCorner)
         {

            // A full axis alone is no docking: the other axis names the side.
            if (iVertical == 2)
            {

               uResult &= ~(g_uTop | g_uBottom);

            }

            if (iHorizontal == 2)
            {

               uResult &= ~(g_uLeft | g_uRight);

            }

         }

         if (uResult != 0)
         {

            edisplay = (::enum_display) uResult;

            rectangleOut = r;

         }

      }

      if (::is_set(pedisplay))
      {

         *pedisplay = edisplay;

      }

      if (prectangleOut)
      {

         *prectangleOut = rectangleOut;

      }

      return iWorkspace;

   }


   long long display::get_good_restore(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHintGiven, ::user::interaction * puserinteraction, ::enum_display edisplay)
   {

      auto h = rectangleHintGiven;

      ::rectangle_i32 w{};

      ::rectangle_i32 b{};

      ::rectangle_i32 k{};

      ::rectangle_i32 n{};

      long long iWorkspace = -1;

      if (::is_set(puserinteraction))
      {

         trace_information_format("windowing::display::get_good_restore interaction is set");

         ::rectangle_i32 rectanglePreferred{};

         const auto iPreferred = puserinteraction->get_preferred_restore(rectanglePreferred);

         if (iPreferred >= 0)
         {

            trace_information_format("get_preferred_restore : %s", xy_wh(rectanglePreferred).c_str());

            if (prectangleOut)
            {

               *prectangleOut = rectanglePreferred;

            }

            return iPreferred;

         }

         const auto sizeMin = puserinteraction->get_minimum_size();

         trace_information_format("windowing::display::get_good_restore sizeMin : (%d, %d)", sizeMin.cx, sizeMin.cy);

         iWorkspace = puserinteraction->calculate_broad_and_compact_restore(&w, sizeMin, h);

         if (iWorkspace < 0)
         {

            trace_information_format("iMatchingWorkspace (1): %lld", iWorkspace);

            get_main_monitor(h);

            iWorkspace = puserinteraction->calculate_broad_and_compact_restore(&w, sizeMin, h);

            if (iWorkspace < 0)
            {

               trace_information_format("iMatchingWorkspace (2): %lld", iWorkspace);

               return -1;

            }

            trace_information_format("iMatchingWorkspace (3): %s", xy_wh(w).c_str());

         }
         else
         {

            trace_information_format("iMatchingWorkspace (4): %s", xy_wh(w).c_str());

         }

         if (h.left < w.left)
         {

            h.left = w.left + 5;

         }

         if (h.top < w.top)
         {

            h.top = w.top + 5;

         }

         trace_information_format("windowing::display get_good_restore rectangleHint.top_left() : (%d, %d)", h.left, h.top);

         b = puserinteraction->m_rectangleRestoreBroad;

         k = puserinteraction->m_rectangleRestoreCompact;

         n = puserinteraction->get_design_size_rectangle();

         if (n.width() <= sizeMin.cx && n.height() <= sizeMin.cy && n.size() != sizeMin)
         {

            n = { w.width() / 10, w.height() / 10, n.left + 3 * w.width() / 5, n.top + 3 * w.height() / 5 };

         }

      }
      else
      {

         const auto sizeMin = get_default_minimum_window_size();

         iWorkspace = get_best_workspace(&w, h, ::user::activation(0), nullptr);

         if (h.left < w.left + w.width() / 48 || h.top < w.top + w.height() / 48)
         {

            h = moved_to(h, w.left + w.width() / 12, w.top + w.height() / 12);

         }

         auto span = [&](int iNumerator)
         {

            return sized_at(h.left, h.top, std::max(sizeMin.cx, (int) ((long long) iNumerator * w.width() / 5)), std::max(sizeMin.cy, (int) ((long long) iNumerator * w.height() / 5)));

         };

         b = span(4);

         k = span(2);

         n = span(3);

      }

      ::rectangle_i32 p{};

      if (edisplay == ::e_display_broad)
      {

         p = b;

         trace_information_format("windowing::display get_good_restore e_display_broad rectanglePlacement : %s", xy_wh(p).c_str());

      }
      else if (edisplay == ::e_display_compact)
      {

         p = k;

         trace_information_format("windowing::display get_good_restore e_display_compact rectanglePlacement : %s", xy_wh(p).c_str());

      }
      else
      {

         p = h.size() == b.size() || h.size() == k.size() || is_like_workspace(h, w) ? n : h;

         trace_information_format("windowing::display get_good_restore e_display_* rectanglePlacement : %s", xy_wh(p).c_str());

      }

      if (!is_valid_placement(p))
      {

         p = n;

      }

      if (!is_inside(p, w))
      {

         p = moved_to(p, n.left, n.top);

         trace_information_format("windowing::display get_good_restore fix (2) rectanglePlacement : %s", xy_wh(p).c_str());

      }

      if (p.right > w.right)
      {

         p = moved_to(p, w.right - 5 - p.width(), p.top);

      }

      if (p.left < w.left)
      {

         p = moved_to(p, w.left + 5, p.top);

      }

      trace_information_format("windowing::display get_good_restore fix (3) rectanglePlacement : %s", xy_wh(p).c_str());

      if (p.bottom > w.bottom)
      {

         p = moved_to(p, p.left, w.bottom - 5 - p.height());

      }

      if (p.top < w.top)
      {

         p = moved_to(p, p.left, w.top + 5);

      }

      trace_information_format("windowing::display get_good_restore fix (4) rectanglePlacement : %s", xy_wh(p).c_str());

      if (prectangleOut)
      {

         *prectangleOut = p;

      }

      trace_information_format("windowing::display get_good_restore final rectanglePlacement : %s", xy_wh(p).c_str());

      return iWorkspace;

   }


} // namespace windowing
