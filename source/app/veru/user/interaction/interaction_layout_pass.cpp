#include "veru/user/interaction/interaction.h"

#include "veru/appearance/appearance.h"
#include "veru/collection/pointer_array.h"
#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/payload/numeric_narrowing.h"
#include "veru/trace/source.h"
#include "veru/user/interaction/appearance_hooks.h"
#include "veru/user/interaction/parentless_visibility.h"
#include "veru/user/interaction/redraw.h"
#include "veru/user/control/style.h"
#include "veru/windowing/placement_log.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing_display.h"
#include "veru/windowing/windowing_service.h"

#include <algorithm>
#include <cstring>


namespace user
{


   namespace
   {


      constexpr unsigned int APPEARANCE_BIT_0 = 1;
      constexpr long long TOPIC_APPEARANCE_BIT_SET = 0x4000002D;
      constexpr long long TOPIC_APPEARANCE_BIT_CLEAR = 0x4000002E;
      // Entered and left: iconic, normal, zoomed and full screen, in this order from the first.
      constexpr long long TOPIC_ENTERED_FIRST = 0x4000002F;
      constexpr long long TOPIC_LEFT_FIRST = 0x40000033;
      constexpr long long ITEM_NO_LAYOUT_FLAG = 0x4000;
      constexpr long long ITEM_NO_LAYOUT_KIND = 0x4000001C;


      // The appearances an element hears entering and leaving, in the order of their topics.
      enum enum_appearance : int
      {

         e_appearance_iconic,
         e_appearance_normal,
         e_appearance_zoomed,
         e_appearance_full_screen,

      };


      using appearance_hook = void (::user::appearance_hooks::*)();


      constexpr appearance_hook g_hookaEnter[] = { &::user::appearance_hooks::_001OnAfterEnterIconic, &::user::appearance_hooks::_001OnAfterEnterNormal, &::user::appearance_hooks::_001OnAfterEnterZoomed, &::user::appearance_hooks::_001OnAfterEnterFullScreen };

      constexpr appearance_hook g_hookaExit[] = { &::user::appearance_hooks::_001OnAfterExitIconic, &::user::appearance_hooks::_001OnAfterExitNormal, &::user::appearance_hooks::_001OnAfterExitZoomed, &::user::appearance_hooks::_001OnAfterExitFullScreen };


      // The appearance a display shows; -1 for one that no hook hears.
      int appearance_of(::enum_display edisplay)
      {

         switch (edisplay)
         {
         case ::e_display_iconic:
            return e_appearance_iconic;
         case ::e_display_normal:
         case ::e_display_compact:
         case ::e_display_broad:
            return e_appearance_normal;
         case ::e_display_zoomed:
            return e_appearance_zoomed;
         case ::e_display_full_screen:
            return e_appearance_full_screen;
         default:
            return -1;
         }

      }


      // A lading display of none or "current" keeps the appearance as it is.
      bool keeps_appearance(::enum_display edisplayLading)
      {

         return edisplayLading == ::e_display_none || edisplayLading == ::e_display_current;

      }


      void hear_appearance(::user::interaction * pinteraction, appearance_hook hook, long long iTopic)
      {

         if (auto phooks = dynamic_cast < ::user::appearance_hooks * >(pinteraction))
         {

            (phooks->*hook)();

         }

         pinteraction->send_topic(::atom(0, iTopic), pinteraction, nullptr);

      }


      bool contains_text(const char * pszTypeName, const char * pszText)
      {

         return ::strstr(pszTypeName, pszText) != nullptr;

      }


      bool contains_text_no_case(const char * pszTypeName, const char * pszText)
      {

         ::string str(pszTypeName);

         str.make_lower();

         return ::strstr(str.c_str(), pszText) != nullptr;

      }


      // All zero, or no width, or no height.
      bool is_empty_rectangle(const ::rectangle_i32 & rectangle)
      {

         return rectangle.left >= rectangle.right || rectangle.top >= rectangle.bottom;

      }


      // Normal, compact and broad are one display here.
      ::enum_display restored(::enum_display edisplay)
      {

         return (edisplay == ::e_display_compact || edisplay == ::e_display_broad) ? ::e_display_normal : edisplay;

      }


      bool is_normal_like(::enum_display edisplay)
      {

         return edisplay == ::e_display_normal || edisplay == ::e_display_compact || edisplay == ::e_display_broad;

      }


      bool is_resting_zorder_kind(int iKind)
      {

         return iKind == 0 || iKind == 2 || iKind == 6;

      }



      ::rectangle_i32 moved_by(::rectangle_i32 rectangle, const ::point_i32 & point)
      {

         return { rectangle.left + point.x, rectangle.top + point.y, rectangle.right + point.x, rectangle.bottom + point.y };

      }


      ::veru::windowing::display * monitor_display()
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


   } // namespace


   bool interaction::host_has_native_window()
   {

      auto puserinteractionHost = get_host_or_self();

      return ::is_set(puserinteractionHost) && puserinteractionHost->m_pwindow;

   }


   void interaction::log_sketch_placement()
   {

      auto puserinteractionHost = get_host_or_self();

      if (::is_null(puserinteractionHost) || !puserinteractionHost->m_pwindow)
      {

         return;

      }

      puserinteractionHost->m_pwindow->placement_log()->add(m_layout.sketch().rectangle());

   }


   bool interaction::accept_position(const ::point_i32 & point, ::user::enum_layout elayout)
   {

      return point != m_layout.state(elayout).m_point;

   }


   ::size_i32 interaction::get_minimum_size()
   {

      return {};

   }


   bool interaction::accept_size(::size_i32 & size, ::user::enum_layout elayout)
   {

      const auto sizeMinimum = get_minimum_size();

      size.cx = std::max(size.cx, sizeMinimum.cx);

      size.cy = std::max(size.cy, sizeMinimum.cy);

      if (size == m_layout.state(elayout).m_size)
      {

         return false;

      }

      on_size_change(elayout);

      return true;

   }


   bool interaction::set_position(const ::point_i32 & point, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics)
   {

      if (!accept_position(point, elayout))
      {

         return false;

      }

      m_layout.state(elayout).m_point = point;

      if (elayout == ::user::e_layout_sketch && host_has_native_window())
      {

         log_sketch_placement();

      }

      if (::is_set(pgraphics) && elayout == ::user::e_layout_layout)
      {

         m_layout.sketch().m_point = point;

         m_layout.lading().m_point = point;

      }

      if (::is_null(get_parent()))
      {

         if (m_pwindow)
         {

            m_pwindow->set_position(point);

         }

         return true;

      }

      set_need_redraw({}, ::is_set(pgraphics) ? pgraphics->m_predraw.m_p : nullptr, {}, false);

      return true;

   }


   bool interaction::set_size(const ::size_i32 & sizeRequest, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics)
   {

      auto size = sizeRequest;

      if (!accept_size(size, elayout))
      {

         trace_information_format("!interaction::!set_size({%d, %d})", size.cx, size.cy);

         return false;

      }

      ::size_i32 sizeOld;

      {

         ::user::interaction_lock lock(this);

         auto & state = m_layout.state(elayout);

         sizeOld = state.m_size;

         state.m_size = size;

         if (::is_set(pgraphics) && elayout == ::user::e_layout_layout)
         {

            m_layout.sketch().m_size = size;

            m_layout.lading().m_size = size;

         }

         if ((m_eflag & e_flag_parent_link_only) && elayout == ::user::e_layout_sketch && host_has_native_window())
         {

            log_sketch_placement();

         }

         m_optionalNeedLayout.set(true);

      }

      if (size != sizeOld)
      {

         update_scroll_layout(elayout);

      }

      set_layout_pending();

      set_need_redraw({ { 0, 0, size.cx, size.cy }, { 0, 0, sizeOld.cx, sizeOld.cy } }, ::is_set(pgraphics) ? pgraphics->m_predraw.m_p : nullptr, {}, false);

      if (::is_null(pgraphics))
      {

         post_redraw(true);

      }

      return true;

   }


   void interaction::store_size(const ::size_i32 & size, ::user::enum_layout elayout)
   {

      m_layout.state(elayout).m_size = size;

   }


   namespace
   {


      // Stores the origin and size into the state, and into sketch and lading for a write of
      // the pass into layout.
      void store_geometry(::user::interaction * puserinteraction, const ::point_i32 & point, const ::size_i32 & size, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics)
      {

         auto & layout = puserinteraction->m_layout;

         auto store = [&](::user::layout_state & state) { state.m_point = point; state.m_size = size; };

         store(layout.state(elayout));

         if (::is_set(pgraphics) && elayout == ::user::e_layout_layout)
         {

            store(layout.sketch());

            store(layout.lading());

         }

      }


   } // namespace


   bool interaction::store_size_side(::size_i32 size, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics)
   {

      if (!accept_size(size, elayout))
      {

         return false;

      }

      store_geometry(this, m_layout.state(elayout).m_point, size, elayout, pgraphics);

      m_optionalNeedLayout.set(true);

      set_layout_pending();

      return true;

   }


   bool interaction::set_width(int iWidth, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics)
   {

      auto size = get_size(elayout);

      size.cx = iWidth;

      return store_size_side(size, elayout, pgraphics);

   }


   bool interaction::set_height(int iHeight, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics)
   {

      auto size = get_size(elayout);

      size.cy = iHeight;

      return store_size_side(size, elayout, pgraphics);

   }


   bool interaction::set_left(int iLeft, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics)
   {

      auto point = get_position(elayout);

      auto size = get_size(elayout);

      size.cx += point.x - iLeft;

      point.x = iLeft;

      if (!accept_size(size, elayout) || !accept_position(point, elayout))
      {

         return false;

      }

      store_geometry(this, point, size, elayout, pgraphics);

      m_optionalNeedLayout.set(true);

      set_layout_pending();

      return true;

   }


   bool interaction::set_right(int iRight, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics)
   {

      auto point = get_position(elayout);

      const auto size = get_size(elayout);

      point.x = iRight - size.cx;

      if (!accept_position(point, elayout))
      {

         return false;

      }

      if (::is_null(get_parent()))
      {

         trace_information_format("::user::interaction::set_right");

      }

      store_geometry(this, point, size, elayout, pgraphics);

      return true;

   }


   bool interaction::set_top(int iTop, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics)
   {

      ::point_i32 point{ get_position(elayout).x, iTop };

      if (!accept_position(point, elayout))
      {

         return false;

      }

      store_geometry(this, point, get_size(elayout), elayout, pgraphics);

      return true;

   }


   void interaction::place(const ::rectangle_i32 & rectangle, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics)
   {

      auto size = rectangle.size();

      const auto point = rectangle.top_left();

      if (!accept_size(size, elayout))
      {

         set_position(point, elayout, pgraphics);

         return;

      }

      if (!accept_position(point, elayout))
      {

         set_size(size, elayout, pgraphics);

         return;

      }

      ::size_i32 sizeOld;

      {

         ::user::interaction_lock lock(this);

         sizeOld = m_layout.state(elayout).m_size;

         // Placing into a state places into every state before it, down to sketch.
         for (int i = (int) elayout; i >= (int) ::user::e_layout_sketch; i--)
         {

            auto & state = m_layout.state((::user::enum_layout) i);

            state.m_point = point;

            state.m_size = size;

         }

      }

      if ((m_eflag & e_flag_parent_link_only) && elayout == ::user::e_layout_sketch && host_has_native_window())
      {

         log_sketch_placement();

      }

      if (size != sizeOld)
      {

         update_scroll_layout(elayout);

      }

      m_optionalNeedLayout.set(true);

      set_layout_pending();

      if (::is_set(get_parent()))
      {

         set_need_redraw({}, ::is_set(pgraphics) ? pgraphics->m_predraw.m_p : nullptr, {}, false);

      }
      else
      {

         redraw_old_and_new({ 0, 0, size.cx, size.cy }, { 0, 0, sizeOld.cx, sizeOld.cy }, pgraphics);

      }

      if (::is_null(pgraphics))
      {

         post_redraw(true);

      }

   }


   void interaction::place(int x, int y, int cx, int cy, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics)
   {

      // A size reaching past the int range stops at its end.
      place({ x, y, saturated_number < int >((long long) x + cx), saturated_number < int >((long long) y + cy) }, elayout, pgraphics);

   }


   void interaction::place_in_sketch(const ::rectangle_i32 & rectangle)
   {

      place(rectangle, ::user::e_layout_sketch, nullptr);

   }


   void interaction::place_and_display_normal(const ::rectangle_i32 & rectangle, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics)
   {

      place(rectangle, elayout, pgraphics);

      display(::e_display_normal);

   }


   void interaction::place_centered(int cx, int cy)
   {

      ::rectangle_i32 rectangleMonitor;

      ::windowing::main_monitor_of(monitor_display(), rectangleMonitor);

      set_sketch_zorder({ 4, 0 });

      auto & stateSketch = m_layout.sketch();

      stateSketch.m_point = { (rectangleMonitor.width() - cx) / 2, (rectangleMonitor.height() - cy) / 3 };

      stateSketch.m_size = { cx, cy };

      ::enum_display edisplay = ::e_display_normal;

      display(edisplay, ::user::activation(0));

   }


   ::size_type < double > interaction::get_sketch_size()
   {

      const auto & size = m_layout.sketch().m_size;

      return { (double) size.cx, (double) size.cy };

   }


   void interaction::apply_requested_size()
   {

      const auto size = get_sketch_size();

      set_size({ (int) size.cx, (int) size.cy }, ::user::e_layout_sketch, nullptr);

   }


   void interaction::redraw_old_and_new(const ::rectangle_i32 & rectangleNew, const ::rectangle_i32 & rectangleOld, ::draw2d::graphics * pgraphics)
   {

      set_need_redraw({ rectangleNew, rectangleOld }, ::is_set(pgraphics) ? pgraphics->m_predraw.m_p : nullptr, {}, false);

   }


   ::user::interaction * interaction::get_top_level_screen_rectangle(::rectangle_i32 & rectangle)
   {

      auto puserinteractionTop = get_top_level();

      if (::is_set(puserinteractionTop) && puserinteractionTop != this)
      {

         rectangle = puserinteractionTop->get_screen_client_rectangle(::user::e_layout_design);

         return puserinteractionTop;

      }

      bestmonitor(&rectangle, {}, false, {}, {});

      return puserinteractionTop;

   }


   void interaction::on_size_change(::user::enum_layout)
   {

   }


   void interaction::on_layout_changed()
   {

   }


   void interaction::on_appearance_changed()
   {

   }


   void interaction::on_exit_display(::enum_display)
   {

   }


   void interaction::on_item_bounds()
   {

   }


   void interaction::set_activation(::user::enum_layout elayout, const ::user::activation & activation)
   {

      m_layout.state(elayout).m_activation = activation;

   }


   void interaction::set_sketch_zorder(const ::user::zorder & zorder)
   {

      m_layout.sketch().m_zorder = zorder;

   }


   void interaction::set_sketch_activation(const ::user::activation & activation)
   {

      set_activation(::user::e_layout_sketch, activation);

   }


   void interaction::reset_transient(::user::enum_layout elayout)
   {

      m_layout.state(elayout).reset_transient();

   }


   void interaction::mark_changed(::user::enum_layout elayout)
   {

      m_layout.state(elayout).set_changed(true);

   }


   void interaction::add_appearance(unsigned int uBits, ::user::enum_layout elayout)
   {

      m_layout.state(elayout).m_uAppearance |= uBits;

   }


   void interaction::remove_appearance(unsigned int uBits, ::user::enum_layout elayout)
   {

      m_layout.state(elayout).m_uAppearance &= ~uBits;

   }


   void interaction::toggle_appearance(unsigned int uBits, ::user::enum_layout elayout)
   {

      auto & uAppearance = m_layout.state(elayout).m_uAppearance;

      if ((uAppearance & uBits) == uBits)
      {

         uAppearance &= ~uBits;

      }
      else
      {

         uAppearance |= uBits;

      }

      if (uBits != APPEARANCE_BIT_0)
      {

         return;

      }

      send_topic(::atom(0, (uAppearance & APPEARANCE_BIT_0) ? TOPIC_APPEARANCE_BIT_SET : TOPIC_APPEARANCE_BIT_CLEAR), this, nullptr);

   }


   ::point_i32 interaction::get_position(::user::enum_layout elayout)
   {

      return get_rectangle(elayout).top_left();

   }


   ::size_i32 interaction::get_size(::user::enum_layout elayout)
   {

      return get_rectangle(elayout).size();

   }


   int interaction::get_top(::user::enum_layout elayout)
   {

      return get_rectangle(elayout).top;

   }


   int interaction::get_left(::user::enum_layout elayout)
   {

      return get_rectangle(elayout).left;

   }


   int interaction::get_right(::user::enum_layout elayout)
   {

      return get_rectangle(elayout).right;

   }


   int interaction::get_bottom(::user::enum_layout elayout)
   {

      return get_rectangle(elayout).bottom;

   }


   ::rectangle_i32 interaction::get_screen_client_rectangle(::user::enum_layout elayout)
   {

      auto rectangle = get_client_rectangle(elayout);

      const auto point = client_to_screen_offset(elayout);

      return { rectangle.left + point.x, rectangle.top + point.y, rectangle.right + point.x, rectangle.bottom + point.y };

   }


   double interaction::get_window_area_ratio()
   {

      auto pwindow = windowing_window();

      return ::is_set(pwindow) ? pwindow->get_area_ratio() : 0.0;

   }


   float interaction::get_window_dpi()
   {

      auto pwindow = windowing_window();

      return ::is_set(pwindow) ? pwindow->get_dpi_value() : 96.0f;

   }


   float interaction::get_window_density()
   {

      auto pwindow = windowing_window();

      return ::is_set(pwindow) ? pwindow->get_density() : 1.0;

   }


   double interaction::point_to_pixel(float fValue)
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         throw ::exception(::e_status(-2), "point_to_pixel: the element has no window");

      }

      return pwindow->point_to_pixel(fValue);

   }


   double interaction::dip_to_pixel(float fValue)
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         throw ::exception(::e_status(-2), "dip_to_pixel: the element has no window");

      }

      return pwindow->dip_to_pixel(fValue);

   }


   ::size_type < double > interaction::get_text_size(::draw2d::graphics * pgraphics)
   {

      pgraphics->set_font_from_style(this, ::e_element_none, 0);

      ::write_text::text_metric textmetric;

      pgraphics->get_text_metrics_into(textmetric);

      ::string strText;

      get_window_text(strText);

      const auto size = pgraphics->get_text_extent(strText, strText.length());

      return { size.cx, textmetric.line_advance() };

   }


   ::size_type < double > interaction::get_preferred_size(::draw2d::graphics * pgraphics)
   {

      ::rectangle_type < double > rectanglePadding;

      get_padding(get_style_for_graphics(pgraphics), get_padding_element(), rectanglePadding);

      ::size_type < double > sizeText;

      calculate_text_size(sizeText, pgraphics);

      return { rectanglePadding.left + sizeText.cx + rectanglePadding.right, sizeText.cy + rectanglePadding.top + rectanglePadding.bottom };

   }


   ::string interaction::get_object_text()
   {

      return get_id_text();

   }


   ::string interaction::get_dotted_name(const ::string & strSuffix)
   {

      if (m_strDottedNamePrefix.is_empty())
      {

         m_strDottedNamePrefix = get_object_text();

      }

      return m_strDottedNamePrefix + "." + strSuffix;

   }


   void interaction::_000TopCallOnLayout(::draw2d::graphics * pgraphics)
   {

      const char * pszTypeName = type_name();

      if (contains_text(pszTypeName, "control_box_button"))
      {

      }
      else if (contains_text(pszTypeName, "user::list_box"))
      {

         trace_information_format("_000TopCallOnLayout user::list_box");

      }
      else
      {

         trace_debug_format("_000TopCallOnLayout : %s", pszTypeName);

      }

      perform_top_down_layout(pgraphics);

      update_pass(pgraphics);

   }


   bool interaction::perform_top_down_layout(::draw2d::graphics * pgraphics)
   {

      if (m_optionalSkipLayoutA.is_true() || m_optionalSkipLayoutB.is_true() || !(m_eflag & e_flag_creation_finished))
      {

         return false;

      }

      sketch_to_layout();

      if (m_optionalNeedLayout.is_true())
      {

         m_optionalNeedLayout.m_bValue = false;

         try
         {

            on_perform_top_down_layout(pgraphics);

         }
         catch (...)
         {

         }

      }

      bool bAfterChildren = is_after_children_needed();

      for (auto & pchild : child_interactions())
      {

         try
         {

            if (pchild->perform_top_down_layout(pgraphics))
            {

               bAfterChildren = true;

            }

         }
         catch (...)
         {

         }

      }

      if (!bAfterChildren)
      {

         return m_bLayoutPending;

      }

      const bool bResult = on_after_children_layout(pgraphics);

      m_bLayoutPending = true;

      return bResult;

   }


   void interaction::on_perform_top_down_layout(::draw2d::graphics * pgraphics)
   {

      if (contains_text(type_name(), "scroll_bar"))
      {

         trace_information_format("on_perform_top_down_layout scroll_bar");

      }

      if (m_optionalFillParent.is_true())
      {

         fill_parent(pgraphics);

      }

      if (m_optionalTakeParentRectangle.is_true())
      {

         take_parent_rectangle(pgraphics);

      }

      if (m_optionalRedrawOnLayout.is_true())
      {

         set_need_redraw({ m_layout.lading().client_rectangle() }, ::is_set(pgraphics) ? pgraphics->m_predraw.m_p : nullptr, {}, false);

      }

   }


   void interaction::fill_parent(::draw2d::graphics * pgraphics)
   {

      auto puserinteractionParent = get_parent();

      if (::is_null(puserinteractionParent))
      {

         return;

      }

      const auto sizeParent = puserinteractionParent->m_layout.lading().m_size;

      if (sizeParent != m_layout.lading().m_size)
      {

         set_size(sizeParent, ::user::e_layout_layout, pgraphics);

      }

      if (m_layout.lading().m_point != ::point_i32{})
      {

         set_position({}, ::user::e_layout_layout, pgraphics);

      }

   }


   void interaction::take_parent_rectangle(::draw2d::graphics * pgraphics)
   {

      auto puserinteractionParent = get_parent();

      if (::is_null(puserinteractionParent))
      {

         return;

      }

      const auto rectangleParent = puserinteractionParent->get_rectangle(::user::e_layout_layout);

      if (rectangleParent.size() != m_layout.lading().m_size)
      {

         set_size(rectangleParent.size(), ::user::e_layout_layout, pgraphics);

      }

      if (rectangleParent.top_left() != m_layout.lading().m_point)
      {

         set_position(rectangleParent.top_left(), ::user::e_layout_layout, pgraphics);

      }

   }


   void interaction::sketch_to_layout()
   {

      ::user::interaction_lock lock(this);

      sketch_to_lading();

      m_bLastPositionChanged = false;

      m_bLastVisualChanged = false;

      lading_to_layout(m_bLastPositionChanged, m_bLastVisualChanged);

   }


   void interaction::sketch_to_lading()
   {

      if (::strcmp(type_name(), "user::list_box") == 0)
      {

         trace_information_format("interaction sketch_to_lading user::list_box");

      }

      ::user::interaction_lock lock(this);

      auto & stateSketch = m_layout.sketch();

      m_layout.lading().assign(stateSketch);

      stateSketch.reset_transient();

      if (stateSketch.is_changed())
      {

         stateSketch.set_changed(false);

      }

   }


   void interaction::lading_to_layout(bool & bPositionChanged, bool & bVisualChanged)
   {

      m_bTransferInProgress = true;

      bPositionChanged = false;

      bVisualChanged = false;

      const bool bDisplayChanged = apply_display_change();

      auto & stateLading = m_layout.lading();

      auto & stateLayout = m_layout.layout();

      if (!is_equivalent_display(stateLading.m_edisplay, stateLayout.m_edisplay))
      {

         m_timeLastDisplayChange = ::veru::time::now();

      }

      const bool bOrigin = stateLading.m_point != stateLayout.m_point || m_bReposition;

      m_bReposition = false;

      if (m_bHeightForWidth)
      {

         int iWidth = stateLading.m_size.cx;

         int iHeight = height_for_width(iWidth);

         const auto sizeMinimum = get_minimum_size();

         if (iHeight > 0 && iHeight < sizeMinimum.cy)
         {

            iHeight = sizeMinimum.cy;

            iWidth = width_for_height(iHeight);

         }

         if (iWidth >= sizeMinimum.cx && iHeight >= sizeMinimum.cy)
         {

            stateLading.m_size = { iWidth, iHeight };

         }

      }

      const bool bSize = stateLading.m_size != stateLayout.m_size;

      if (bSize)
      {

         stateLayout.m_size = stateLading.m_size;

      }

      if (bOrigin)
      {

         stateLayout.m_point = stateLading.m_point;

      }

      const bool bAppearanceChanged = stateLading.m_uAppearance != stateLayout.m_uAppearance;

      if (bDisplayChanged)
      {

         stateLayout.m_edisplay = stateLading.m_edisplay;

         stateLayout.m_uAppearance = stateLading.m_uAppearance;

         stateLayout.m_activation = stateLading.m_activation;

      }

      bool bZorder = false;

      if ((m_eflag & e_flag_parent_link_only) && !is_resting_zorder_kind(stateLading.m_zorder.m_iKind))
      {

         stateLayout.m_zorder = stateLading.m_zorder;

         bZorder = true;

      }

      stateLayout.m_uAppearance = stateLading.m_uAppearance;

      bool bActivation = false;

      if (stateLading.m_activation.m_iKind != 0)
      {

         stateLayout.m_activation = stateLading.m_activation;

         bActivation = true;

      }

      if (stateLading.is_changed())
      {

         stateLayout.set_changed(true);

         stateLading.set_changed(false);

      }

      stateLading.reset_transient();

      if (m_bSavePlacement && (bDisplayChanged || bAppearanceChanged))
      {

         if (m_bLoadingPlacement)
         {

            trace_information_format("window visual changed: not setting pending save int_rectangle cause loading window int_rectangle");

         }
         else
         {

            m_bPendingSave = true;

         }

      }

      const bool bZorderDirty = is_zorder_dirty();

      const bool bUpdate = bDisplayChanged || bZorder || bZorderDirty || bSize || bActivation || m_bLayoutPending;

      if (::is_set(get_parent()))
      {

         bPositionChanged = bOrigin;

      }

      bVisualChanged = bDisplayChanged || bZorder || bOrigin;

      if (bUpdate || bOrigin || !is_equivalent_display(stateLayout.m_edisplay, stateLading.m_edisplay))
      {

         on_layout_changed();

         if (bUpdate)
         {

            if (bAppearanceChanged)
            {

               on_appearance_changed();

            }

            if (bSize || m_bLayoutPending)
            {

               m_bRefreshLayout = true;

            }

            if (stateLayout.is_changed())
            {

               m_bRefreshLayout = true;

               stateLayout.set_changed(false);

            }

         }

      }

      if (bSize)
      {

         m_optionalNeedLayout.set(true);

      }

      if (bOrigin)
      {

         reposition();

      }

      if (bDisplayChanged)
      {

         _001OnAfterExitAppearance();

         on_after_enter_appearance();

      }

      if (::is_set(get_parent()) || dynamic_cast < ::user::parentless_visibility * >(this))
      {

         const bool bShown = is_shown_display(stateLayout.m_edisplay);

         const bool bMarked = (m_eflag & (e_flag_shown_a | e_flag_shown_b)) != 0;

         if (!bShown && bMarked)
         {

            m_eflag &= ~(e_flag_shown_a | e_flag_shown_b);

            on_visibility_change();

         }
         else if (bShown && !bMarked)
         {

            m_eflag |= e_flag_shown_a | e_flag_shown_b;

            on_visibility_change();

         }

      }

      if (bZorderDirty)
      {

         apply_zorder();

      }

      m_bLayoutPending = false;

      m_bTransferInProgress = false;

   }


   int interaction::height_for_width(int)
   {

      return 0;

   }


   int interaction::width_for_height(int iHeight)
   {

      return m_layout.lading().m_size.cx > 0 && iHeight > 0 ? m_layout.lading().m_size.cx : 0;

   }


   void interaction::layout_to_design()
   {

      ::user::interaction_lock lock(this);

      auto & stateLayout = m_layout.layout();

      auto & stateDesign = m_layout.design();

      if (stateLayout.m_point != stateDesign.m_point || stateLayout.m_size != stateDesign.m_size || stateLayout.m_edisplay != stateDesign.m_edisplay || stateLayout.m_uAppearance != stateDesign.m_uAppearance)
      {

         stateDesign.m_point = stateLayout.m_point;

         stateDesign.m_size = stateLayout.m_size;

         stateDesign.m_edisplay = stateLayout.m_edisplay;

         stateDesign.m_uAppearance = stateLayout.m_uAppearance;

         stateDesign.m_bChanged = stateLayout.m_bChanged;

         stateDesign.m_bChangedSet = stateLayout.m_bChangedSet;

         m_bClipCacheValid = false;

      }

      if (is_resting_zorder_kind(stateDesign.m_zorder.m_iKind) || !is_resting_zorder_kind(stateLayout.m_zorder.m_iKind))
      {

         stateDesign.m_zorder = stateLayout.m_zorder;

      }

      if (!(stateDesign.m_activation.m_iKind != 0 && stateLayout.m_activation.m_iKind == 0))
      {

         stateDesign.m_activation = stateLayout.m_activation;

      }

      stateLayout.reset_transient();

   }


   bool interaction::is_layout_needed()
   {

      return m_optionalNeedLayout.is_true();

   }


   bool interaction::is_after_children_needed()
   {

      return m_bAfterChildren;

   }


   bool interaction::on_after_children_layout(::draw2d::graphics *)
   {

      return false;

   }


   bool interaction::layout_layout(::draw2d::graphics * pgraphics)
   {

      ::user::interaction_lock lock(this);

      if (get_id().is_text() && get_id().as_string() == "user::list_box")
      {

         trace_information_format(is_created_and_shown(::user::e_layout_design) ? "interaction::layout_layout ListBoxVisible" : "interaction::layout_layout ListBoxNotVisible");

      }

      if (!is_created_and_shown(::user::e_layout_design))
      {

         return false;

      }

      const auto rectangleClient = m_layout.design().client_rectangle();

      if (is_empty_rectangle(rectangleClient))
      {

         return false;

      }

      if (::is_set(pgraphics))
      {

         layout_items(pgraphics);

         if (auto pappearance = get_appearance())
         {

            pappearance->on_layout(pgraphics);

         }

      }

      double dx = 0.0;

      double dy = 0.0;

      get_scroll_offset(::user::e_layout_design, dx, dy);

      const ::rectangle_i32 rectangleFill{ rectangleClient.left + (int) dx, rectangleClient.top + (int) dy, rectangleClient.right + (int) dx, rectangleClient.bottom + (int) dy };

      for (auto & pchild : child_interactions())
      {

         try
         {

            if (pchild->m_optionalFillParent.is_true() || (pchild->m_optionalFillParentIfStyle.is_true() && style_fills_children()))
            {

               pchild->place(rectangleFill, ::user::e_layout_sketch, nullptr);

               pchild->set_layout_pending();

            }

         }
         catch (...)
         {

         }

      }

      if (::is_set(pgraphics))
      {

         update_scroll_range(pgraphics);

      }

      m_bLayoutPending = false;

      invalidate_clip();

      return true;

   }


   bool interaction::style_fills_children()
   {

      return false;

   }


   void interaction::layout_items(::draw2d::graphics * pgraphics)
   {

      on_item_bounds();

      for (auto & node : m_mapItemContainer)
      {

         if (!node.m_value || !node.m_value->m_pitema)
         {

            continue;

         }

         for (auto & pitem : *node.m_value->m_pitema)
         {

            if (pitem && !(pitem->m_iIndex3 & ITEM_NO_LAYOUT_FLAG) && (long long) pitem->m_eelement != ITEM_NO_LAYOUT_KIND)
            {

               layout_item(pgraphics, pitem);

            }

         }

      }

      if (m_eflag & e_flag_size_to_design)
      {

         const auto size = get_design_client_size();

         set_size({ (int) size.cx, (int) size.cy }, ::user::e_layout_sketch, nullptr);

      }

   }


   void interaction::layout_item(::draw2d::graphics *, ::item *)
   {

   }


   void interaction::update_scroll_range(::draw2d::graphics *)
   {

      const auto & sizeDesign = m_layout.design().m_size;

      m_sizeScrollMaximum = { m_sizeContent.cx - sizeDesign.cx, m_sizeContent.cy - sizeDesign.cy };

   }


   bool interaction::apply_display_change()
   {

      auto & stateLading = m_layout.lading();

      const int iActivation = stateLading.m_activation.m_iKind;

      if (is_equivalent_display(stateLading.m_edisplay, m_layout.layout().m_edisplay) && !(iActivation & (1 << 3)) && !(iActivation & (1 << 5)))
      {

         return false;

      }

      if (!_001CanExitAppearance() || !_001CanEnterAppearance())
      {

         return false;

      }

      layout_display();

      return true;

   }


   bool interaction::_001CanExitAppearance()
   {

      const auto edisplayLading = m_layout.lading().m_edisplay;

      const auto edisplayLayout = m_layout.layout().m_edisplay;

      if (edisplayLading == ::e_display_none || edisplayLading == ::e_display_current)
      {

         return true;

      }

      if ((edisplayLading == ::e_display_iconic || edisplayLading == ::e_display_zoomed) && edisplayLading == edisplayLayout)
      {

         return true;

      }

      switch (edisplayLading)
      {
      case ::e_display_iconic:
         return _001CanExitIconic();
      case ::e_display_zoomed:
         return _001CanExitZoomed();
      case ::e_display_normal:
      case ::e_display_compact:
      case ::e_display_broad:
         return is_normal_like(edisplayLayout) || _001CanExitNormal();
      case ::e_display_full_screen:
         return edisplayLayout == ::e_display_full_screen || _001CanExitFullScreen();
      default:
         return true;
      }

   }


   bool interaction::_001CanEnterAppearance()
   {

      const auto edisplayLading = m_layout.lading().m_edisplay;

      if (edisplayLading == ::e_display_none || edisplayLading == ::e_display_current)
      {

         return true;

      }

      switch (m_layout.layout().m_edisplay)
      {
      case ::e_display_iconic:
         return _001CanEnterIconic();
      case ::e_display_normal:
      case ::e_display_compact:
      case ::e_display_broad:
         return _001CanEnterNormal();
      case ::e_display_zoomed:
         return _001CanEnterZoomed();
      case ::e_display_full_screen:
         return _001CanEnterFullScreen();
      default:
         return true;
      }

   }


   bool interaction::_001CanExitIconic() { return true; }
   bool interaction::_001CanExitZoomed() { return true; }
   bool interaction::_001CanExitNormal() { return true; }
   bool interaction::_001CanExitFullScreen() { return true; }
   bool interaction::_001CanEnterIconic() { return true; }
   bool interaction::_001CanEnterNormal() { return true; }
   bool interaction::_001CanEnterZoomed() { return true; }
   bool interaction::_001CanEnterFullScreen() { return true; }


   void interaction::_001OnAfterExitAppearance()
   {

      const auto edisplayPrevious = get_previous_appearance();

      if (edisplayPrevious == ::e_display_zoomed)
      {

         trace_information_format("_001OnAfterExitAppearance previously : e_display_zoomed");

      }

      const auto edisplayLading = m_layout.lading().m_edisplay;

      const int iAppearance = appearance_of(edisplayPrevious);

      if (keeps_appearance(edisplayLading) || edisplayLading == edisplayPrevious || iAppearance < 0)
      {

         return;

      }

      // Last normal keeps where the element was while shown normally, or the display a zoomed
      // or full-screen appearance was left for.
      const auto & statePrevious = m_layout.state(::user::e_layout_previous_design);

      auto & stateLastNormal = m_layout.state(::user::e_layout_last_normal);

      if (iAppearance == e_appearance_normal)
      {

         stateLastNormal = statePrevious;

      }
      else if (iAppearance != e_appearance_iconic)
      {

         if (iAppearance == e_appearance_zoomed)
         {

            trace_information_format("_001OnAfterExitAppearance (exiting Zoomed)");

         }

         stateLastNormal.m_edisplay = statePrevious.m_edisplay;

      }

      hear_appearance(this, g_hookaExit[iAppearance], TOPIC_LEFT_FIRST + iAppearance);

   }


   void interaction::on_after_enter_appearance()
   {

      const int iAppearance = appearance_of(m_layout.layout().m_edisplay);

      if (keeps_appearance(m_layout.lading().m_edisplay) || iAppearance < 0)
      {

         return;

      }

      hear_appearance(this, g_hookaEnter[iAppearance], TOPIC_ENTERED_FIRST + iAppearance);

   }


   void interaction::layout_display()
   {

      const auto edisplayLayout = m_layout.layout().m_edisplay;

      const auto edisplayLading = m_layout.lading().m_edisplay;

      const char * pszTypeName = type_name();

      const bool bPageHome = contains_text_no_case(pszTypeName, "page_home");

      const bool bChild = ::is_set(get_parent());

      if (bPageHome)
      {

         trace_debug_format("page_home");

      }

      if (!bChild)
      {

         trace_debug_format("interaction::layout_display type: %s, edisplayLading : %d", pszTypeName, (int) edisplayLading);

      }

      if (restored(edisplayLayout) != restored(edisplayLading) && (int) edisplayLayout >= 1 && edisplayLayout != ::e_display_iconic)
      {

         on_exit_display(edisplayLayout);

      }

      const int iLading = (int) edisplayLading;

      if (edisplayLading == ::e_display_full_screen)
      {

         if (bChild)
         {

            trace_debug_format("full screen child window?");

            set_sketch_zorder({ 3, 1 });

         }
         else
         {

            design_window_full_screen(m_layout.sketch().rectangle());

         }

      }
      else if (edisplayLading == ::e_display_iconic)
      {

         iconify();

      }
      else if (edisplayLading == ::e_display_zoomed)
      {

         if (bChild)
         {

            trace_information_format("zooming child window?");

            m_layout.sketch().m_edisplay = ::e_display_normal;

         }
         else
         {

            design_window_zoom();

         }

      }
      else if (edisplayLading == ::e_display_normal)
      {

         m_layout.lading().m_edisplay = ::e_display_normal;

      }
      else if (edisplayLading == ::e_display_compact || edisplayLading == ::e_display_broad)
      {

         if (bChild)
         {

            trace_information_format("restoring child window?");

            m_layout.lading().m_edisplay = ::e_display_normal;

         }
         else
         {

            design_window_normal(edisplayLading);

         }

      }
      else if (edisplayLading == ::e_display_up)
      {

         move_up_in_zorder();

      }
      else if (edisplayLading == ::e_display_down)
      {

         move_down_in_zorder();

      }
      else if (iLading <= 0 && edisplayLading != ::e_display_undefined)
      {

         if (bPageHome)
         {

            trace_debug_format("page_home");

         }

         if (bChild)
         {

            m_layout.lading().m_edisplay = ::e_display_none;

         }
         else
         {

            trace_information_format("hiding top level window");

         }

      }
      else if (edisplayLading & ::e_display_docking_mask)
      {

         if (bChild)
         {

            trace_information_format("snapping child window?");

            m_layout.lading().m_edisplay = ::e_display_normal;

         }
         else
         {

            design_window_docking(edisplayLading);

         }

      }
      else
      {

         trace_information_format(bChild ? "showing child window" : "simply showing top level window");

      }

   }


   void interaction::iconify()
   {

      if (::is_set(get_parent()))
      {

         trace_information_format("iconify child window?");

         set_sketch_zorder({ 3, 1 });

         return;

      }

      design_window_iconify(m_layout.sketch().m_activation);

   }


   void interaction::design_window_zoom()
   {

   }


   void interaction::design_window_docking(::enum_display)
   {

   }


   void interaction::design_window_iconify(const ::user::activation &)
   {

   }


   void interaction::move_up_in_zorder()
   {

   }


   void interaction::move_down_in_zorder()
   {

   }


   void interaction::design_window_full_screen(const ::rectangle_i32 & rectangleRequest)
   {

      auto rectangle = rectangleRequest;

      if (is_empty_rectangle(rectangle))
      {

         rectangle = get_screen_rectangle(::user::e_layout_lading);

      }

      auto & stateLading = m_layout.lading();

      bestmonitor(nullptr, rectangle, true, stateLading.m_activation, stateLading.m_zorder);

   }


   long long interaction::bestmonitor(::rectangle_i32 * prectangleMonitor, const ::rectangle_i32 & rectangleHint, bool bApply, const ::user::activation & activation, const ::user::zorder & zorder)
   {

      ::rectangle_i32 rectangle;

      long long iMonitor = -1;

      if (auto puserinteractionParent = get_parent())
      {

         double dx = 0.0;

         double dy = 0.0;

         puserinteractionParent->get_tree_scroll_offset(::user::e_layout_design, dx, dy);

         rectangle = moved_by(puserinteractionParent->m_layout.design().client_rectangle(), { (int) dx, (int) dy });

         iMonitor = 0;

      }
      else
      {

         const auto rectangleRequest = is_empty_rectangle(rectangleHint) ? get_screen_rectangle(::user::e_layout_design) : rectangleHint;

         // Some elements fill the workspace, task bar left free, rather than the whole monitor.
         iMonitor = m_bBestMonitorUsesWorkspace ? get_best_workspace(&rectangle, rectangleRequest, ::user::activation(0)) : ::windowing::best_monitor_of(monitor_display(), rectangle, rectangleRequest);

      }

      if (bApply && !is_empty_rectangle(rectangle) && iMonitor >= 0)
      {

         trace_information_format("interaction::bestmonitor (%d, %d, %d, %d) activation %d", rectangle.left, rectangle.top, rectangle.right, rectangle.bottom, activation.m_iKind);

         set_sketch_zorder(zorder);

         place(rectangle, ::user::e_layout_sketch, nullptr);

         m_layout.sketch().m_edisplay = ::e_display_full_screen;

         set_sketch_activation(activation);

      }

      if (prectangleMonitor)
      {

         *prectangleMonitor = rectangle;

      }

      return iMonitor;

   }


   bool interaction::is_zorder_dirty()
   {

      if (m_bZorderDirty)
      {

         return true;

      }

      for (auto & pchild : child_interactions())
      {

         if (!is_resting_zorder_kind(pchild->m_layout.sketch().m_zorder.m_iKind))
         {

            m_bZorderDirty = true;

            break;

         }

      }

      return m_bZorderDirty;

   }


   void interaction::apply_zorder()
   {

      ::user::host_window_lock lock(this);

      if (auto pchildren = m_pinteractionaChild.m_p)
      {

         // Equal keys keep their order: the children stay in creation order within a band.
         auto & childa = *pchildren;

         std::stable_sort(childa.begin(), childa.end(), [](const ::pointer < ::veru::user::interaction > & pA, const ::pointer < ::veru::user::interaction > & pB)
         {

            auto pinteractionA = dynamic_cast < ::user::interaction * >(pA.m_p);

            auto pinteractionB = dynamic_cast < ::user::interaction * >(pB.m_p);

            if (!pinteractionA || !pinteractionB)
            {

               return false;

            }

            auto & zorderA = pinteractionA->m_layout.sketch().m_zorder;

            auto & zorderB = pinteractionB->m_layout.sketch().m_zorder;

            if (zorderA.m_iKind == zorderB.m_iKind)
            {

               return zorderA.m_iZ < zorderB.m_iZ;

            }

            return zorderA.sort_kind() < zorderB.sort_kind();

         });

         long long iZ = 1024;

         for (auto & pchild : childa)
         {

            auto puserinteractionChild = dynamic_cast < ::user::interaction * >(pchild.m_p);

            if (!puserinteractionChild)
            {

               continue;

            }

            auto & zorder = puserinteractionChild->m_layout.sketch().m_zorder;

            zorder.m_iZ = iZ;

            zorder.m_iKind = (zorder.m_iKind == 6 || zorder.m_iKind == 7) ? 6 : 2;

            if (contains_text_no_case(puserinteractionChild->type_name(), "pane_impact") && puserinteractionChild->is_created_and_shown(::user::e_layout_sketch))
            {

               trace_debug_format("%s (%s) zorder %lld", puserinteractionChild->type_name(), puserinteractionChild->get_id_text().c_str(), iZ);

            }

            iZ += 1024;

         }

      }

      m_bZorderDirty = false;

   }


   void interaction::reposition()
   {

      if (!(m_eflag & e_flag_created))
      {

         return;

      }

      const char * pszTypeName = type_name();

      if (contains_text(pszTypeName, "list_box"))
      {

         trace_information_format("list_box reposition");

      }

      if (contains_text(pszTypeName, "_001"))
      {

         trace_information_format("_001 reposition");

      }

      if (contains_text(pszTypeName, "tap"))
      {

         ::point_i32 point;

         for (auto p = this; ::is_set(p); p = p->get_parent())
         {

            point.x += p->m_layout.design().m_point.x;

            point.y += p->m_layout.design().m_point.y;

         }

         trace_information_format("tap graphics_thread_reposition (%d, %d)", point.x, point.y);

      }

      for (auto & pchild : child_interactions())
      {

         pchild->set_need_layout(true);

      }

      on_reposition();

      set_need_layout(false);

   }


   void interaction::on_reposition()
   {

      m_bClipCacheValid = false;

      check_companion(false);

      if (contains_text(type_name(), "scroll_bar"))
      {

         trace_debug_format("on_reposition scroll_bar");

      }

      if ((m_eflag & e_flag_parent_link_only) && m_pwindow)
      {

         m_pwindow->on_reposition();

      }

   }


   void interaction::check_companion(bool)
   {

      auto puserinteractionCompanion = m_puserinteractionCompanion;

      if (!puserinteractionCompanion)
      {

         return;

      }

      auto puserinteractionCompanionParent = puserinteractionCompanion->get_parent();

      if (::is_set(puserinteractionCompanionParent) && !puserinteractionCompanionParent->is_created_and_shown(::user::e_layout_design))
      {

         return;

      }

      if (!puserinteractionCompanion->is_created_and_shown(::user::e_layout_design))
      {

         return;

      }

      auto puserinteractionHost = get_host_or_self();

      if (::is_set(puserinteractionHost) && puserinteractionHost->keeps_companion())
      {

         return;

      }

      puserinteractionCompanion->display(::e_display_none);

   }


   bool interaction::keeps_companion()
   {

      return false;

   }


   void interaction::set_visibility_flag(bool bVisible)
   {

      m_bThisVisible = bVisible;

   }


   void interaction::on_visibility_change()
   {

      auto puserinteractionParent = get_parent();

      if ((::is_set(puserinteractionParent) && !puserinteractionParent->is_created_and_shown(::user::e_layout_layout)) || !is_shown_display(m_layout.layout().m_edisplay))
      {

         user_interaction_on_hide();

         return;

      }

      if (::is_null(puserinteractionParent))
      {

         show_top_level();

      }

   }


   void interaction::show_top_level()
   {

   }


   void interaction::set_need_layout(bool bReposition)
   {

      if (bReposition)
      {

         m_bReposition = true;

      }

   }


   bool interaction::should_perform_layout()
   {

      return m_bRefreshLayout && m_bRefreshUpdate;

   }


   void interaction::set_layout_pending()
   {

      for (auto p = this; ::is_set(p); p = p->get_parent())
      {

         p->m_bLayoutPending = true;

      }

   }


   bool interaction::is_created_and_shown(::user::enum_layout elayout)
   {

      const auto edisplay = m_layout.state(elayout).m_edisplay;

      return (m_eflag & e_flag_created) && !(m_eflag & e_flag_hidden_override) && ((int) edisplay > 0 || edisplay == ::e_display_undefined);

   }


   bool interaction::is_like_full_screen()
   {

      auto & stateDesign = m_layout.design();

      if (stateDesign.m_edisplay == ::e_display_full_screen)
      {

         return true;

      }

      ::rectangle_i32 rectangleMonitor;

      const auto rectangle = stateDesign.rectangle();

      if (::windowing::best_monitor_of(monitor_display(), rectangleMonitor, rectangle) < 0)
      {

         return false;

      }

      return rectangleMonitor == rectangle;

   }


   void interaction::_on_configure_notify_unlocked(const ::rectangle_i32 & rectangle)
   {

      trace_debug_format("user::interaction::_on_configure_notify_unlocked rectangle = (%d, %d, %d, %d)", rectangle.left, rectangle.top, rectangle.right, rectangle.bottom);

      auto & layout = m_layout;

      const auto point = rectangle.top_left();

      if (layout.design().m_point == layout.sketch().m_point && !has_recent_point(point))
      {

         for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_lading, ::user::e_layout_layout, ::user::e_layout_design, ::user::e_layout_window, ::user::e_layout_last_normal })
         {

            layout.state(elayout).m_point = point;

         }

         on_reposition();

      }

      if (layout.design().m_size != layout.sketch().m_size)
      {

         return;

      }

      if (has_recent_size(rectangle.size()))
      {

         return;

      }

      set_size(rectangle.size(), ::user::e_layout_sketch, nullptr);

      set_layout_pending();

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   namespace
   {


      ::windowing::placement_log * placement_log_of(::user::interaction * puserinteraction)
      {

         auto pwindow = puserinteraction->windowing_window();

         if (::is_null(pwindow))
         {

            return nullptr;

         }

         auto pplacementlog = pwindow->placement_log();

         if (::is_null(pplacementlog))
         {

            throw ::exception(::e_status(-2), "the window keeps no record of its placement requests");

         }

         return pplacementlog;

      }


   } // namespace


   bool interaction::has_recent_point(const ::point_i32 & point)
   {

      auto pplacementlog = placement_log_of(this);

      const bool bRecent = ::is_set(pplacementlog) && pplacementlog->has_recent_point(point);

      if (bRecent)
      {

         trace_debug_format("has recent point");

      }
      else
      {

         trace_information_format("!has recent point");

      }

      return bRecent;

   }


   bool interaction::has_recent_size(const ::size_i32 & size)
   {

      auto pplacementlog = placement_log_of(this);

      const bool bRecent = ::is_set(pplacementlog) && pplacementlog->has_recent_size(size);

      if (bRecent)
      {

         trace_debug_format("has recent size");

      }
      else
      {

         trace_information_format("!has recent size");

      }

      return bRecent;

   }


} // namespace user
