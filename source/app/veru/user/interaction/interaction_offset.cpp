#include "veru/user/interaction/interaction.h"

#include "veru/appearance/appearance.h"
#include "veru/datetime/sleep.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/image/image.h"
#include "veru/payload/numeric_narrowing.h"
#include "veru/platform/application.h"
#include "veru/platform/application_task.h"
#include "veru/platform/system.h"
#include "veru/task/task.h"
#include "veru/user/interaction/drag.h"
#include "veru/user/interaction/enum_element.h"
#include "veru/user/interaction/held_window.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing_display.h"
#include "veru/windowing/windowing_service.h"

#include <algorithm>
#include <vector>


namespace user
{


   namespace
   {


      constexpr long long ELEMENT_RESIZE = 0x4000003F;
      constexpr long long ELEMENT_CLIENT = 0x40000015;
      constexpr ::veru::time BUSY_WAIT_STEP{ 0, 5'000'000 };


      ::point_i32 negated(const ::point_i32 & point)
      {

         return { ::saturated_number < int >(-(long long) point.x), ::saturated_number < int >(-(long long) point.y) };

      }


      // Truncated toward zero; a scroll offset past the range stops at its end, NaN counts as none.
      ::point_i32 minus_offset(const ::point_i32 & point, double dx, double dy)
      {

         return { ::saturated_number < int >((long long) point.x - narrow_number < int >(dx)), ::saturated_number < int >((long long) point.y - narrow_number < int >(dy)) };

      }


      void move_by(::point_i32 & point, const ::point_i32 & pointOffset)
      {

         point = { ::saturated_number < int >((long long) point.x + pointOffset.x), ::saturated_number < int >((long long) point.y + pointOffset.y) };

      }


      // The origins summed wide, so that a deep tree of far-off origins cannot overflow.
      void add_origin(long long & x, long long & y, const ::point_i32 & point)
      {

         x += point.x;

         y += point.y;

      }


      bool is_valid(const ::rectangle_i32 & rectangle)
      {

         return rectangle.right > rectangle.left && rectangle.bottom > rectangle.top;

      }


      ::veru::windowing::display * monitor_display_of_system()
      {

         auto pwindowing = ::windowing::system_windowing();

         if (::is_null(pwindowing))
         {

            return nullptr;

         }

         try
         {

            return pwindowing->display();

         }
         catch (const ::exception &)
         {

            return nullptr;

         }

      }


      bool dragged_kind_is(::user::interaction * puserinteraction, long long iKind)
      {

         auto pdrag = puserinteraction->m_pdragCurrent.m_p;

         return ::is_set(pdrag) && pdrag->m_pitem && (long long) pdrag->m_pitem->m_eelement == iKind;

      }


   } // namespace


   ::point_i32 interaction::sum_origins_to_screen(::user::enum_layout elayout)
   {

      long long x = 0;

      long long y = 0;

      auto p = this;

      for (; ::is_set(p->get_parent()); p = p->get_parent())
      {

         add_origin(x, y, p->m_layout.state(elayout).m_point);

      }

      // A top level's origin is a screen position only where windows have one.
      auto pwindowing = ::windowing::system_windowing();

      if (::is_set(pwindowing) && pwindowing->has_screen_positions())
      {

         add_origin(x, y, p->m_layout.state(elayout).m_point);

      }

      return { ::saturated_number < int >(x), ::saturated_number < int >(y) };

   }


   ::point_i32 interaction::sum_origins_to_host(::user::enum_layout elayout)
   {

      long long x = 0;

      long long y = 0;

      auto p = this;

      while (true)
      {

         auto puserinteractionNext = p->get_parent();

         if (::is_null(puserinteractionNext))
         {

            auto puserinteractionHost = p->get_host();

            if (::is_null(puserinteractionHost) || puserinteractionHost == p)
            {

               return { ::saturated_number < int >(x), ::saturated_number < int >(y) };

            }

            puserinteractionNext = puserinteractionHost;

         }

         add_origin(x, y, p->m_layout.state(elayout).m_point);

         p = puserinteractionNext;

      }

   }


   ::point_i32 interaction::client_to_screen_offset(::user::enum_layout elayout)
   {

      double dx = 0.0;

      double dy = 0.0;

      get_tree_scroll_offset(elayout, dx, dy);

      return minus_offset(sum_origins_to_screen(elayout), dx, dy);

   }


   ::point_i32 interaction::screen_to_client_offset(::user::enum_layout elayout)
   {

      return negated(client_to_screen_offset(elayout));

   }


   ::point_i32 interaction::client_to_parent_offset(::user::enum_layout elayout)
   {

      double dx = 0.0;

      double dy = 0.0;

      get_own_scroll_offset(dx, dy);

      return minus_offset(m_layout.state(elayout).m_point, dx, dy);

   }


   ::point_i32 interaction::parent_to_client_offset(::user::enum_layout elayout)
   {

      return negated(client_to_parent_offset(elayout));

   }


   ::point_i32 interaction::client_to_host_offset(::user::enum_layout elayout)
   {

      double dx = 0.0;

      double dy = 0.0;

      get_tree_scroll_offset(elayout, dx, dy);

      return minus_offset(sum_origins_to_host(elayout), dx, dy);

   }


   ::point_i32 interaction::host_to_client_offset(::user::enum_layout elayout)
   {

      return negated(client_to_host_offset(elayout));

   }


   ::point_i32 interaction::client_to_host_origin(::user::enum_layout elayout)
   {

      return sum_origins_to_host(elayout);

   }


   ::point_i32 interaction::host_to_client_origin(::user::enum_layout elayout)
   {

      return negated(client_to_host_origin(elayout));

   }


   void interaction::client_to_screen(::point_i32 & point)
   {

      move_by(point, client_to_screen_offset(::user::e_layout_design));

   }


   void interaction::screen_to_client_point(::point_i32 & point)
   {

      move_by(point, screen_to_client_offset(::user::e_layout_design));

   }


   void interaction::screen_to_client_rectangle(::rectangle_i32 & rectangle)
   {

      const auto pointOffset = screen_to_client_offset(::user::e_layout_design);

      ::point_i32 pointTopLeft{ rectangle.left, rectangle.top };

      ::point_i32 pointBottomRight{ rectangle.right, rectangle.bottom };

      move_by(pointTopLeft, pointOffset);

      move_by(pointBottomRight, pointOffset);

      rectangle.left = pointTopLeft.x;

      rectangle.top = pointTopLeft.y;

      rectangle.right = pointBottomRight.x;

      rectangle.bottom = pointBottomRight.y;

   }


   void interaction::client_to_screen_point(::point_i32 &)
   {

   }


   void interaction::client_to_screen_rectangle(::rectangle_i32 &)
   {

   }


   ::size_type < double > interaction::get_design_client_size()
   {

      return get_client_size(::user::e_layout_design);

   }


   ::size_type < double > interaction::get_client_size(::user::enum_layout elayout)
   {

      const auto rectangle = get_client_rectangle(elayout);

      return { (double) rectangle.width(), (double) rectangle.height() };

   }


   ::size_type < double > interaction::get_window_size(::user::enum_layout elayout)
   {

      const auto rectangle = get_rectangle(elayout);

      return { (double) rectangle.width(), (double) rectangle.height() };

   }


   int interaction::get_window_width(::user::enum_layout elayout)
   {

      return get_rectangle(elayout).width();

   }


   int interaction::get_window_height(::user::enum_layout elayout)
   {

      return get_rectangle(elayout).height();

   }


   int interaction::get_client_width(::user::enum_layout elayout)
   {

      return get_client_rectangle(elayout).width();

   }


   int interaction::get_client_height(::user::enum_layout elayout)
   {

      return get_client_rectangle(elayout).height();

   }


   void interaction::get_design_client_rectangle(::rectangle_i32 & rectangle)
   {

      rectangle = get_client_rectangle(::user::e_layout_design);

   }


   bool interaction::get_design_client_rectangle_extended(::rectangle_i32 & rectangle)
   {

      rectangle = get_client_rectangle(::user::e_layout_design);

      rectangle.right += extra_width();

      rectangle.bottom += extra_height();

      return true;

   }


   int interaction::extra_width()
   {

      return 0;

   }


   int interaction::extra_height()
   {

      return 0;

   }


   ::user::zorder interaction::get_zorder(::user::enum_layout elayout)
   {

      return m_layout.state(elayout).m_zorder;

   }


   void interaction::scroll_by(double dx, double dy, ::user::enum_layout elayout)
   {

      double x = 0.0;

      double y = 0.0;

      get_scroll_offset(elayout, x, y);

      set_scroll_offset(x + dx, y + dy, elayout);

   }


   void interaction::set_scroll_offset(double, double, ::user::enum_layout elayout)
   {

      on_scroll_offset_change(elayout);

   }


   void interaction::on_scroll_offset_change(::user::enum_layout elayout)
   {

      m_bClipCacheValid = false;

      set_need_layout(true);

      on_scroll(elayout);

      m_bRefreshLayout = true;

   }


   void interaction::on_scroll(::user::enum_layout)
   {

   }


   void interaction::update_scroll_layout(::user::enum_layout)
   {

   }


   void interaction::scroll_x_by(double dx, ::user::enum_layout)
   {

      set_scroll_x(get_scroll_x() + dx);

   }


   void interaction::scroll_y_by(double dy, ::user::enum_layout)
   {

      set_scroll_y(get_scroll_y() + dy);

   }


   double interaction::get_scroll_x()
   {

      return 0.0;

   }


   double interaction::get_scroll_y()
   {

      return 0.0;

   }


   void interaction::set_scroll_x(double)
   {

      throw ::interface_only();

   }


   void interaction::set_scroll_y(double)
   {

      throw ::interface_only();

   }


   void interaction::get_ancestors_scroll_offset(double & dx, double & dy)
   {

      dx = 0.0;

      dy = 0.0;

      auto puserinteractionParent = get_parent();

      if (::is_null(puserinteractionParent))
      {

         return;

      }

      double x = 0.0;

      double y = 0.0;

      puserinteractionParent->get_scroll_offset(::user::e_layout_design, x, y);

      double xAncestors = 0.0;

      double yAncestors = 0.0;

      puserinteractionParent->get_ancestors_scroll_offset(xAncestors, yAncestors);

      dx = x + xAncestors;

      dy = y + yAncestors;

   }


   void interaction::sum_ancestors_scroll_offset(double & dx, double & dy)
   {

      dx = 0.0;

      dy = 0.0;

      for (auto p = get_parent(); ::is_set(p); p = p->get_parent())
      {

         double x = 0.0;

         double y = 0.0;

         p->get_scroll_offset(::user::e_layout_design, x, y);

         dx += x;

         dy += y;

      }

   }


   void interaction::get_scroll_range_record(long long (& iaRecord)[9])
   {

      std::fill(std::begin(iaRecord), std::end(iaRecord), 0);

   }


   long long interaction::get_scroll_origin(::point_type < double > & point)
   {

      point = {};

      return 0;

   }


   namespace
   {


      // The host's native window held: window commands come from any thread while the host's
      // destroy lets go of it.
      ::pointer < ::windowing::window > held_host_native_window(::user::interaction * puserinteraction)
      {

         auto puserinteractionHost = puserinteraction->get_host();

         return ::is_set(puserinteractionHost) ? puserinteractionHost->held_native_window() : nullptr;

      }


   } // namespace


   void interaction::set_foreground_window(long long iArgument)
   {

      if (auto pwindow = held_host_native_window(this))
      {

         pwindow->set_foreground_window(iArgument);

      }

   }


   void interaction::set_active_window()
   {

      if (auto pwindow = held_host_native_window(this))
      {

         pwindow->set_active_window();

      }

   }


   namespace
   {


      ::pointer < ::windowing::window > required_window(::user::interaction * puserinteraction, const char * pszOperation)
      {

         auto pwindow = ::user::held_window(puserinteraction);

         if (!pwindow)
         {

            throw ::exception(::e_status(-2), pszOperation);

         }

         return pwindow;

      }


   } // namespace


   void interaction::bring_to_top()
   {

      required_window(this, "bring_to_top: the element has no window")->bring_to_top();

   }


   bool interaction::is_active_window()
   {

      auto pwindow = ::user::held_window(this);

      return pwindow && pwindow->is_active_window();

   }


   void interaction::get_host_window_value(long long & iValue)
   {

      auto pwindow = held_host_native_window(this);

      iValue = pwindow ? pwindow->m_iHostWindowValue : 0;

   }


   std::recursive_mutex * interaction::get_window_mutex()
   {

      auto pwindow = ::user::held_window(this);

      return pwindow ? &pwindow->m_mutexWindow : nullptr;

   }


   bool interaction::window_busy()
   {

      auto pwindow = ::user::held_window(this);

      return pwindow && pwindow->window_busy();

   }


   bool interaction::wait_while_window_busy()
   {

      bool bBusy = window_busy();

      while (bBusy)
      {

         ::sleep(BUSY_WAIT_STEP);

         bBusy = window_busy();

      }

      return bBusy;

   }


   void interaction::add_to_window_list(::user::interaction * puserinteraction)
   {

      required_window(this, "add_to_window_list: the element has no window")->add_to_list(puserinteraction);

   }


   void interaction::erase_from_window_list(::user::interaction * puserinteraction)
   {

      required_window(this, "erase_from_window_list: the element has no window")->erase_from_list(puserinteraction);

   }


   bool interaction::window_list_has_elements()
   {

      return required_window(this, "window_list_has_elements: the element has no window")->list_has_elements();

   }


   ::particle * interaction::drawable_get_window_buffer()
   {

      auto pwindow = ::user::held_window(this);

      if (get_top_level() != this || !pwindow)
      {

         return nullptr;

      }

      return pwindow->m_pimageBuffer.m_p;

   }


   bool interaction::drawable_window_flag()
   {

      auto pwindow = required_window(this, "drawable_window_flag: the element has no window");

      auto puserinteractionWindow = pwindow->host_interaction();

      return ::is_set(puserinteractionWindow) && (puserinteractionWindow->m_eflag & (1ull << 30)) != 0;

   }


   bool interaction::windowing_query()
   {

      auto pwindowing = ::windowing::system_windowing();

      if (::is_null(pwindowing))
      {

         throw ::exception(::e_status(-2), "windowing_query: the system has no windowing");

      }

      return pwindowing->windowing_query();

   }


   bool interaction::windowing_query_true()
   {

      return windowing_query();

   }


   void interaction::create_draw2d_graphics(::pointer < ::draw2d::graphics > & pgraphics)
   {

      auto pdraw2d = ::draw2d::draw2d::current();

      if (::is_null(pdraw2d))
      {

         throw ::exception(::e_status(-2), "create_draw2d_graphics: the system has no drawing service");

      }

      pgraphics = pdraw2d->create_graphics(static_cast < ::draw2d::host * >(this));

   }


   void interaction::get_internal_draw2d_graphics(::pointer < ::draw2d::graphics > & pgraphics)
   {

      auto puserinteractionHost = get_host_or_self();

      if (::is_null(puserinteractionHost))
      {

         trace_information_format("interaction::get_internal_draw2d_graphics ::is_null(pinteractionHost)");

         pgraphics.release();

         return;

      }

      auto pwindow = puserinteractionHost->held_native_window();

      if (!pwindow)
      {

         trace_information_format("interaction::get_internal_draw2d_graphics ::is_null(pwindow)");

         pgraphics.release();

         return;

      }

      if (!pwindow->m_pgraphicsInternal)
      {

         create_draw2d_graphics(pwindow->m_pgraphicsInternal);

      }

      pgraphics = pwindow->m_pgraphicsInternal;

   }


   double interaction::get_line_height(::draw2d::graphics * pgraphicsGiven)
   {

      ::pointer < ::draw2d::graphics > pgraphics(pgraphicsGiven);

      if (!pgraphics)
      {

         create_draw2d_graphics(pgraphics);

      }

      pgraphics->set_font_from_style(this, ::e_element_none, 0);

      return pgraphics->get_text_extent("Ap", 2).cy;

   }


   long long interaction::display_iconic_placement(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHint, bool bApply, const ::user::activation & activation)
   {

      const auto rectangle = is_valid(rectangleHint) ? rectangleHint : get_rectangle(::user::e_layout_design);

      ::rectangle_i32 rectangleOrigin;

      ::rectangle_i32 rectangleMonitor;

      const auto iMonitor = ::windowing::best_monitor_of(monitor_display_of_system(), rectangleMonitor, rectangle);

      if (iMonitor >= 0)
      {

         rectangleOrigin = { rectangleMonitor.left, rectangleMonitor.top, rectangleMonitor.left, rectangleMonitor.top };

      }

      if (bApply && (is_valid(rectangleOrigin) || iMonitor >= 0))
      {

         ::user::interaction_lock lock(this);

         ::enum_display edisplay = ::e_display_iconic;

         display(edisplay, activation);

      }

      if (prectangleOut)
      {

         *prectangleOut = rectangleOrigin;

      }

      if (m_eflag & e_flag_parent_link_only)
      {

         if (auto pwindow = held_native_window())
         {

            pwindow->window_minimize();

         }

      }

      return iMonitor;

   }


   long long interaction::display_normal_placement(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHint, const ::user::activation & activation, const ::user::zorder & zorder)
   {

      const auto rectangle = is_valid(rectangleHint) ? rectangleHint : get_rectangle(::user::e_layout_design);

      ::rectangle_i32 rectanglePlacement = rectangle;

      long long iMonitor = 0;

      if (auto pdisplay = get_display())
      {

         iMonitor = pdisplay->get_placement_rectangle(rectanglePlacement, rectangle, this);

      }

      if (is_valid(rectanglePlacement) || iMonitor >= 0)
      {

         set_sketch_zorder(zorder);

         place(rectanglePlacement, ::user::e_layout_sketch, nullptr);

         auto is_restored = [](::enum_display edisplay) { return edisplay == ::e_display_normal || edisplay == ::e_display_compact || edisplay == ::e_display_broad; };

         if (!(is_restored(m_layout.lading().m_edisplay) && is_restored(m_layout.layout().m_edisplay)))
         {

            ::enum_display edisplay = ::e_display_normal;

            display(edisplay, activation);

         }

      }

      if (prectangleOut)
      {

         *prectangleOut = rectanglePlacement;

      }

      return iMonitor;

   }


   void interaction::display_if_supported(::enum_display edisplay)
   {

      auto pwindowing = ::windowing::system_windowing();

      display(::is_set(pwindowing) && pwindowing->is_display_supported(edisplay) ? edisplay : ::e_display_normal);

   }


   void interaction::request_iconic(const ::user::activation & activation)
   {

      ::enum_display edisplay = ::e_display_iconic;

      display(edisplay, activation);

   }


   void interaction::display_stored()
   {

      display(get_stored_display());

   }


   bool interaction::is_full_screen_frame()
   {

      auto pwindow = ::user::held_window(this);

      if (!pwindow || !pwindow->frame_mode_query())
      {

         return false;

      }

      auto puserinteractionFrame = get_top_level();

      return ::is_set(puserinteractionFrame) && puserinteractionFrame->m_layout.design().m_edisplay == ::e_display_full_screen;

   }


   void interaction::hide_attached()
   {

      if (m_puserinteractionAttached)
      {

         m_puserinteractionAttached->display(::e_display_none);

      }

   }


   void interaction::update_attached(bool)
   {

      auto puserinteractionAttached = m_puserinteractionAttached;

      if (!puserinteractionAttached)
      {

         return;

      }

      auto puserinteractionParent = puserinteractionAttached->get_parent();

      if (::is_set(puserinteractionParent) && !puserinteractionParent->is_visible_in_state(::user::e_layout_design))
      {

         return;

      }

      if (!puserinteractionAttached->is_created_and_shown(::user::e_layout_design))
      {

         return;

      }

      auto puserinteractionHost = get_host_or_self();

      if (::is_set(puserinteractionHost) && puserinteractionHost->is_active_window())
      {

         return;

      }

      hide_attached();

   }


   bool interaction::is_flag_19_set()
   {

      return (m_eflag & e_flag_19) != 0;

   }


   bool interaction::is_first_request_state()
   {

      return m_iRequestState == 3;

   }


   bool interaction::is_second_request_state()
   {

      return m_iRequestState == 2;

   }


   void interaction::begin_first_request(::user::interaction * puserinteraction)
   {

      puserinteraction->m_iRequestState = 3;

      bool bAccepted = false;

      try
      {

         bAccepted = on_first_request(puserinteraction);

      }
      catch (...)
      {

      }

      if (!bAccepted)
      {

         puserinteraction->m_iRequestState = 1;

      }

   }


   void interaction::begin_second_request(::user::interaction * puserinteraction)
   {

      puserinteraction->m_iRequestState = 2;

      bool bAccepted = false;

      try
      {

         bAccepted = on_second_request(puserinteraction);

      }
      catch (...)
      {

      }

      if (!bAccepted)
      {

         puserinteraction->m_iRequestState = 1;

      }

   }


   bool interaction::on_first_request(::user::interaction *)
   {

      return false;

   }


   bool interaction::on_second_request(::user::interaction *)
   {

      return false;

   }


   bool interaction::is_resize_item_dragged()
   {

      return dragged_kind_is(this, ELEMENT_RESIZE);

   }


   bool interaction::is_client_item_dragged()
   {

      return dragged_kind_is(this, ELEMENT_CLIENT);

   }


   double interaction::get_number_value()
   {

      if (m_callbackNumber.is_set())
      {

         return m_callbackNumber(this);

      }

      return 1.0;

   }


   long long interaction::answers_four()
   {

      return 4;

   }


   double interaction::get_dpi()
   {

      return get_window_dpi();

   }


   double interaction::get_density()
   {

      return get_window_density();

   }


   void interaction::sort_by_child_position(::pointer_array < ::user::interaction > & interactiona)
   {

      std::vector < std::pair < long long, ::pointer < ::user::interaction > > > keyeda;

      for (auto & puserinteraction : interactiona)
      {

         keyeda.push_back({ index_of_child(puserinteraction), puserinteraction });

      }

      std::stable_sort(keyeda.begin(), keyeda.end(), [](const auto & pairA, const auto & pairB) { return pairA.first < pairB.first; });

      for (::collection::index i = 0; i < (::collection::index) keyeda.size(); i++)
      {

         interactiona[i] = keyeda[(size_t) i].second;

      }

   }


   ::appearance::appearance * interaction::get_appearance()
   {

      return m_pappearance;

   }


   bool interaction::is_left_button_down_element()
   {

      auto pwindow = ::user::held_window(this);

      return pwindow && pwindow->m_puserinteractionLButtonDown.m_p == this;

   }


   void interaction::post_empty_message()
   {

      post_message(::e_message_null, 0, 0);

   }


   void interaction::post_procedure(const ::function < void() > & procedure)
   {

      if (auto ptask = get_user_thread())
      {

         ptask->post_procedure(procedure);

         return;

      }

      // Without a user thread the application's own task runs it.
      if (m_pcontext && m_pcontext->m_papplicationtask)
      {

         m_pcontext->m_papplicationtask->post_procedure(procedure);

      }

   }


} // namespace user
