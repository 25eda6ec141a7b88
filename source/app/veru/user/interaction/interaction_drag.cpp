#include "veru/user/interaction/interaction.h"

#include "veru/user/interaction/drag.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/interaction/item.h"

#include <algorithm>


namespace user
{


   namespace
   {


      // Items that drag the content: the initial point is the scroll offset.
      constexpr long long DRAG_SCROLL_ITEM_A = 0x40000005;
      constexpr long long DRAG_SCROLL_ITEM_B = 0x40000006;


   } // namespace


   void interaction::drag_set_mouse_capture()
   {

      set_mouse_capture();

   }


   bool interaction::drag_start(::point_i32 & point, ::user::mouse *, ::item * pitem)
   {

      if (::is_null(pitem))
      {

         return false;

      }

      auto & statePrevious = m_layout.state(::user::e_layout_previous_design);

      switch ((long long) pitem->m_eelement)
      {
      case ::e_element_client:
         // Only a frame that owns its native window moves, and not while zoomed or full screen.
         if (!(m_eflag & e_flag_parent_link_only) || is_like_maximized() || is_like_full_screen())
         {
            return false;
         }
         point = statePrevious.m_point;
         return true;
      case ::e_element_resize:
         point = { statePrevious.m_point.x + statePrevious.m_size.cx, statePrevious.m_point.y + statePrevious.m_size.cy };
         return true;
      case DRAG_SCROLL_ITEM_A:
      case DRAG_SCROLL_ITEM_B:
         point = { (int) get_scroll_x(), (int) get_scroll_y() };
         return true;
      default:
         return false;
      }

   }


   ::point_i32 & interaction::drag_cursor_position(::point_i32 & point, ::item *, const ::point_i32 & pointMessage)
   {

      point = pointMessage;

      return point;

   }


   bool interaction::drag_shift(::item * pitem, ::user::mouse * pmouse)
   {

      auto pdrag = find_drag(pitem);

      if (::is_null(pdrag))
      {

         return false;

      }

      ::point_i32 point;

      if (pitem->m_eelement == ::e_element_client)
      {

         pdrag->m_ecursor = ::e_cursor_transfer;

         drag_point(point, pitem, pmouse);

         trace_information_format("drag_shift e_element_client set_position(x, y) = %d, %d", point.x, point.y);

         set_position(point, ::user::e_layout_sketch, nullptr);

         return true;

      }

      if (pitem->m_eelement != ::e_element_resize)
      {

         return false;

      }

      trace_information_format("drag_shift e_element_resize");

      pdrag->m_ecursor = ::e_cursor_size_bottom_right;

      drag_point(point, pitem, pmouse);

      const auto pointOrigin = m_layout.state(::user::e_layout_previous_design).m_point;

      const auto sizeMinimum = get_minimum_size();

      const ::size_i32 size{ std::max(point.x - pointOrigin.x, sizeMinimum.cx), std::max(point.y - pointOrigin.y, sizeMinimum.cy) };

      trace_information_format("drag_shift resize %d, %d", size.cx, size.cy);

      set_size(size, ::user::e_layout_sketch, nullptr);

      return true;

   }


   bool interaction::drag_hover(::item * pitem)
   {

      auto pdrag = find_drag(pitem);

      if (::is_null(pdrag))
      {

         return false;

      }

      if (pitem->m_eelement == ::e_element_client)
      {

         if (get_top_level() != this)
         {

            return false;

         }

         pdrag->m_ecursor = ::e_cursor_arrow;

         return true;

      }

      if (pitem->m_eelement == ::e_element_resize)
      {

         pdrag->m_ecursor = ::e_cursor_size_bottom_right;

         return true;

      }

      return false;

   }


   void interaction::drag_release_mouse_capture(::user::mouse *)
   {

      defer_release_mouse_capture();

   }


} // namespace user
