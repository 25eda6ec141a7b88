#include "veru/user/control/scroll_base.h"
#include "veru/color/color.h"
#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/message/geometry_message.h"
#include "veru/message/key.h"
#include "veru/message/mouse.h"
#include "veru/user/interaction/drag.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/interaction/item.h"
#include "veru/user/control/scroll_bar.h"
#include "veru/user/control/style.h"

#include <cmath>


namespace user
{


   namespace
   {


      constexpr double SCROLL_BARS_NO_MOVE = 0.001;
      constexpr unsigned short SCROLL_BARS_WHEEL_NOTCH = 120;
      const ::color::color SCROLL_BARS_CORNER_COLOR{ 127, 127, 127, 127 };


      // The bar of one axis through the factory, sharing the axis's records with it.
      bool scroll_bars_create(::user::interaction * pinteraction, ::pointer < ::user::scroll_bar > & pscrollbar, ::user::scroll_layout * pscrolllayout, int iOrientation)
      {

         if (pscrollbar)
         {

            return true;

         }

         auto pfactory = pinteraction->factory_map();

         if (::is_null(pfactory))
         {

            throw ::exception(::error_no_factory);

         }

         // Throws when nothing makes the bar; an object of another kind gives none.
         auto pscrollbarNew = pfactory->create < ::user::scroll_bar >(pinteraction);

         if (!pscrollbarNew)
         {

            return false;

         }

         pscrollbarNew->m_eorientation = iOrientation;

         pscrollbarNew->m_pscrolllayout = pscrolllayout;

         pscrollbarNew->m_puserinteractionOwner = pinteraction;

         pscrollbarNew->create_as_child(pinteraction);

         pscrollbar = pscrollbarNew;

         return true;

      }


      // The move a command asks of an axis whose position is dCurrent.
      double scroll_bars_delta(const ::message::scroll & scroll, const ::user::scroll_state & scrollstate, double dCurrent)
      {

         switch (scroll.m_ecommand)
         {
         case ::e_scroll_command_line_back:
            return -scrollstate.m_dLine;
         case ::e_scroll_command_line_forward:
            return scrollstate.m_dLine;
         case ::e_scroll_command_page_back:
            return -scrollstate.m_dPage;
         case ::e_scroll_command_page_forward:
            return scrollstate.m_dPage;
         case ::e_scroll_command_thumb_position:
         case ::e_scroll_command_thumb_track:
            return scroll.has_position() ? scroll.m_dPosition - dCurrent : 0.0;
         case ::e_scroll_command_to_start:
            return -dCurrent;
         case ::e_scroll_command_to_end:
            return scrollstate.m_dEnd - dCurrent;
         case ::e_scroll_command_wheel_back:
            return -scrollstate.m_dWheel;
         case ::e_scroll_command_wheel_forward:
            return scrollstate.m_dWheel;
         default:
            return 0.0;
         }

      }


      // Its children and its drawing stand in the scrolled content: what stays at the visible
      // edges is placed in the client rectangle moved by the element's own offset.
      ::rectangle_i32 scroll_bars_scrolled_client(::user::interaction * pinteraction, ::user::enum_layout elayout)
      {

         double dx = 0.0;

         double dy = 0.0;

         pinteraction->get_scroll_offset(elayout, dx, dy);

         return pinteraction->get_client_rectangle(elayout).moved_by(::point_i32{ pinteraction->m_bOffsetX ? (int) dx : 0, pinteraction->m_bOffsetY ? (int) dy : 0 });

      }


      void scroll_bars_hide(::user::scroll_bar * pscrollbar)
      {

         pscrollbar->display(::e_display_none);

      }


      void scroll_bars_show(::user::scroll_bar * pscrollbar, const ::rectangle_i32 & rectangle, ::user::enum_layout elayout)
      {

         pscrollbar->place(rectangle, elayout);

         if (!::user::interaction::is_shown_display(pscrollbar->get_state_display(::user::e_layout_design)))
         {

            pscrollbar->display(::e_display_normal);

            pscrollbar->set_need_layout(false);

         }

      }


      void scroll_bars_release(::pointer < ::user::scroll_bar > & pscrollbar)
      {

         if (!pscrollbar)
         {

            return;

         }

         auto p = pscrollbar;

         pscrollbar.release();

         p->finalize();

      }


   } // namespace


   void scroll_base_x::set_scroll_spare_x(double dx, ::user::enum_layout elayout)
   {

      m_pscrolllayoutX->set_spare(dx, elayout);

   }


   int scroll_base_x::get_scroll_bar_thickness_x(::user::enum_layout elayout)
   {

      return (int) m_pscrolllayoutX->state(elayout).m_dThickness;

   }


   ::user::scroll_state scroll_base_x::get_horizontal_scroll_state(::user::enum_layout elayout)
   {

      return m_pscrolllayoutX->state(elayout);

   }


   void scroll_base_x::set_horizontal_scroll_state(const ::user::scroll_state & scrollstate, ::user::enum_layout elayout)
   {

      m_pscrolllayoutX->store(scrollstate, elayout);

   }


   void scroll_base_x::send_scroll_message_x(::enum_scroll_command ecommand, double dPosition)
   {

      ::user::scroll_bar::send_scroll_message(this, ::e_message_scroll_x, ecommand, dPosition);

   }


   void scroll_base_x::scroll_line_back_x() { send_scroll_message_x(::e_scroll_command_line_back, ::message::scroll::no_position()); }


   void scroll_base_x::scroll_line_forward_x() { send_scroll_message_x(::e_scroll_command_line_forward, ::message::scroll::no_position()); }


   void scroll_base_x::scroll_page_back_x() { send_scroll_message_x(::e_scroll_command_page_back, ::message::scroll::no_position()); }


   void scroll_base_x::scroll_page_forward_x() { send_scroll_message_x(::e_scroll_command_page_forward, ::message::scroll::no_position()); }


   void scroll_base_x::scroll_to_position_x(int iPosition) { send_scroll_message_x(::e_scroll_command_thumb_position, (double) iPosition); }


   bool scroll_base_x::create_scroll_bar_x()
   {

      return scroll_bars_create(this, m_pscrollbarX, m_pscrolllayoutX, 0);

   }


   void scroll_base_x::defer_create_scroll_bar_x(::user::enum_layout elayout)
   {

      if (m_pscrolllayoutX->state(elayout).m_bEnabled && !m_pscrollbarX)
      {

         create_scroll_bar_x();

      }

   }


   void scroll_base_x::layout_scroll_bar_x(::user::enum_layout elayout)
   {

      auto rectangleClient = scroll_bars_scrolled_client(this, elayout);

      defer_create_scroll_bar_x(::user::e_layout_sketch);

      ::pointer < ::user::scroll_bar > pscrollbar = m_pscrollbarX;

      if (!pscrollbar)
      {

         return;

      }

      auto & x = m_pscrolllayoutX->state(::user::e_layout_design);

      if (x.m_bNeeded && x.m_bEnabled)
      {

         auto & scrollstate = m_pscrolllayoutX->state(::user::e_layout_sketch);

         // The total width of the sketch, in whole pixels, from a start of 0.
         const double dTotal = (double) (int) (scrollstate.m_dEnd - scrollstate.m_dStart);

         scrollstate.m_dStart = 0.0;

         scrollstate.m_dEnd = dTotal;

         scrollstate.m_dPosition = get_scroll_offset_x(::user::e_layout_sketch);

         scrollstate.m_dSpare = scrollstate.m_dPosition;

         scrollstate.m_dPage = get_client_rectangle(::user::e_layout_sketch).width();

         const int t = ::user::scroll_bar::style_thickness(this);

         scroll_bars_show(pscrollbar, { rectangleClient.left, rectangleClient.bottom - t, rectangleClient.right - t, rectangleClient.bottom }, elayout);

      }
      else
      {

         scroll_bars_hide(pscrollbar);

      }

      pscrollbar->set_need_redraw({}, nullptr, {}, false);

      pscrollbar->post_redraw(true);

   }


   void scroll_base_y::set_scroll_spare_y(double dy, ::user::enum_layout elayout)
   {

      m_pscrolllayoutY->set_spare(dy, elayout);

   }


   int scroll_base_y::get_scroll_bar_thickness_y(::user::enum_layout elayout)
   {

      return (int) m_pscrolllayoutY->state(elayout).m_dThickness;

   }


   ::user::scroll_state scroll_base_y::get_vertical_scroll_state(::user::enum_layout elayout)
   {

      return m_pscrolllayoutY->state(elayout);

   }


   void scroll_base_y::set_vertical_scroll_state(const ::user::scroll_state & scrollstate, ::user::enum_layout elayout)
   {

      m_pscrolllayoutY->store(scrollstate, elayout);

   }


   void scroll_base_y::send_scroll_message_y(::enum_scroll_command ecommand, double dPosition)
   {

      ::user::scroll_bar::send_scroll_message(this, ::e_message_scroll_y, ecommand, dPosition);

   }


   void scroll_base_y::scroll_line_back_y() { send_scroll_message_y(::e_scroll_command_line_back, ::message::scroll::no_position()); }


   void scroll_base_y::scroll_line_forward_y() { send_scroll_message_y(::e_scroll_command_line_forward, ::message::scroll::no_position()); }


   void scroll_base_y::scroll_page_back_y() { send_scroll_message_y(::e_scroll_command_page_back, ::message::scroll::no_position()); }


   void scroll_base_y::scroll_page_forward_y() { send_scroll_message_y(::e_scroll_command_page_forward, ::message::scroll::no_position()); }


   void scroll_base_y::scroll_to_position_y(int iPosition) { send_scroll_message_y(::e_scroll_command_thumb_position, (double) iPosition); }


   bool scroll_base_y::create_scroll_bar_y()
   {

      return scroll_bars_create(this, m_pscrollbarY, m_pscrolllayoutY, 1);

   }


   void scroll_base_y::defer_create_scroll_bar_y(::user::enum_layout elayout)
   {

      if (m_pscrolllayoutY->state(elayout).m_bEnabled && !m_pscrollbarY)
      {

         create_scroll_bar_y();

      }

   }


   void scroll_base_y::layout_scroll_bar_y(::user::enum_layout elayout)
   {

      auto rectangleClient = scroll_bars_scrolled_client(this, elayout);

      defer_create_scroll_bar_y(elayout);

      ::pointer < ::user::scroll_bar > pscrollbar = m_pscrollbarY;

      if (!pscrollbar || !m_pscrolllayoutY)
      {

         return;

      }

      auto & scrollstate = m_pscrolllayoutY->state(elayout);

      if (scrollstate.m_bNeeded && scrollstate.m_bEnabled)
      {

         const double dTotal = scrollstate.m_dEnd - scrollstate.m_dStart;

         scrollstate.m_dStart = 0.0;

         scrollstate.m_dEnd = dTotal;

         scrollstate.m_dPosition = get_scroll_offset_y(elayout);

         scrollstate.m_dSpare = scrollstate.m_dPosition;

         scrollstate.m_dPage = get_client_rectangle(elayout).height();

         const int t = ::user::scroll_bar::style_thickness(this);

         scroll_bars_show(pscrollbar, { rectangleClient.right - t, rectangleClient.top, rectangleClient.right, rectangleClient.bottom - t }, elayout);

      }
      else
      {

         scroll_bars_hide(pscrollbar);

      }

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   namespace
   {


      // One body for both axes: the command's move from the sketch position, clamped, then
      // the element's offset bookkeeping and a redraw.
      template < typename GET, typename SET >
      void scroll_bars_on_scroll(::user::interaction * pinteraction, ::message::message * pmessage, ::user::scroll_layout * pscrolllayout, GET get, SET set)
      {

         auto pscroll = dynamic_cast < ::message::scroll * >(pmessage);

         if (::is_null(pscroll))
         {

            return;

         }

         const double dCurrent = get();

         const double dDelta = scroll_bars_delta(*pscroll, pscrolllayout->state(::user::e_layout_sketch), dCurrent);

         if (std::fabs(dDelta) <= SCROLL_BARS_NO_MOVE)
         {

            return;

         }

         double dPosition = dCurrent + dDelta;

         pscrolllayout->constrain_position(dPosition, ::user::e_layout_sketch);

         set(dPosition);

         pinteraction->on_scroll_offset_change(::user::e_layout_sketch);

         pinteraction->set_need_redraw({}, nullptr, {}, false);

         pinteraction->post_redraw();

      }


   } // namespace


   void scroll_base_x::on_scroll_message_x(::message::message * pmessage)
   {

      // The horizontal axis moves like the vertical one, on its own record.
      scroll_bars_on_scroll(this, pmessage, m_pscrolllayoutX,
         [this]() { return get_scroll_offset_x(::user::e_layout_sketch); },
         [this](double d) { set_scroll_offset_x(d, ::user::e_layout_sketch); });

      set_need_layout(false);

   }


   void scroll_base_y::on_scroll_message_y(::message::message * pmessage)
   {

      scroll_bars_on_scroll(this, pmessage, m_pscrolllayoutY,
         [this]() { return get_scroll_offset_y(::user::e_layout_sketch); },
         [this](double d) { set_scroll_offset_y(d, ::user::e_layout_sketch); });

   }


   void scroll_base_y::on_scroll_mouse_wheel(::message::message * pmessage)
   {

      auto pwheel = dynamic_cast < ::message::mouse_wheel * >(pmessage);

      auto & scrollstate = m_pscrolllayoutY->state(::user::e_layout_sketch);

      if (::is_null(pwheel) || !scrollstate.m_bNeeded || !scrollstate.m_bEnabled || !m_pscrollbarY)
      {

         return;

      }

      const short iDelta = pwheel->m_iWheelDelta;

      trace_information_format("on_message_mouse_wheel \xCE\x94=%d", (int) iDelta);

      if (iDelta != 0)
      {

         const auto ecommand = iDelta > 0 ? ::e_scroll_command_wheel_back : ::e_scroll_command_wheel_forward;

         const unsigned short uMagnitude = (unsigned short) (iDelta > 0 ? iDelta : -(int) iDelta);

         const unsigned short uCount = (unsigned short) ((unsigned short) (uMagnitude - 1) / SCROLL_BARS_WHEEL_NOTCH + 1);

         ::pointer < ::user::scroll_bar > pscrollbar = m_pscrollbarY;

         for (unsigned short u = 0; u < uCount; u++)
         {

            pscrollbar->scroll_command(ecommand, ::message::scroll::no_position());

         }

      }

      pmessage->m_bHandled = true;

      pmessage->m_lresult = 0;

   }


   void scroll_base_y::on_scroll_key_down(::message::message * pmessage)
   {

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      auto & scrollstate = m_pscrolllayoutY->state(::user::e_layout_sketch);

      if (::is_null(pkey) || !scrollstate.m_bNeeded || !scrollstate.m_bEnabled || !m_pscrollbarY)
      {

         return;

      }

      if (pkey->m_ekey != ::user::e_key_prior && pkey->m_ekey != ::user::e_key_next)
      {

         return;

      }

      ::pointer < ::user::scroll_bar > pscrollbar = m_pscrollbarY;

      pscrollbar->scroll_command(pkey->m_ekey == ::user::e_key_prior ? ::e_scroll_command_page_back : ::e_scroll_command_page_forward, ::message::scroll::no_position());

      pmessage->m_bHandled = true;

      pmessage->m_lresult = 0;

   }


   void scroll_base::install_message_routing(::channel * pchannel)
   {

      ::user::interaction::install_message_routing(pchannel);

      if (::is_null(pchannel))
      {

         return;

      }

      pchannel->add_message_handler(::e_message_scroll_x, ::message::dispatcher(this, &scroll_base::on_scroll_message_x));

      pchannel->add_message_handler(::e_message_scroll_y, ::message::dispatcher(this, &scroll_base::on_scroll_message_y));

      pchannel->add_message_handler(::e_message_mouse_wheel, ::message::dispatcher(this, &scroll_base::on_scroll_mouse_wheel));

      pchannel->add_message_handler(::e_message_key_down, ::message::dispatcher(this, &scroll_base::on_scroll_key_down));

      pchannel->add_message_handler(::e_message_create, ::message::dispatcher(this, &scroll_base::on_scroll_create));

   }


   long long scroll_base::finalize()
   {

      scroll_bars_release(m_pscrollbarX);

      scroll_bars_release(m_pscrollbarY);

      return ::user::interaction::finalize();

   }


   void scroll_base::on_update_scroll_bars(::user::enum_layout elayout)
   {

      layout_scroll_bar_x(elayout);

      layout_scroll_bar_y(elayout);

   }


   void scroll_base::on_scroll_offset_change(::user::enum_layout elayout)
   {

      ::user::interaction::on_scroll_offset_change(elayout);

      on_update_scroll_bars(elayout);

   }


   ::rectangle_i32 scroll_base::get_scrolled_client_rectangle(::user::enum_layout elayout)
   {

      return scroll_bars_scrolled_client(this, elayout);

   }


   ::rectangle_i32 scroll_base::get_scroll_client_rectangle(::user::enum_layout elayout)
   {

      auto rectangle = get_scrolled_client_rectangle(elayout);

      rectangle.right -= get_scroll_bar_thickness_x(elayout);

      rectangle.bottom -= get_scroll_bar_thickness_y(elayout);

      return rectangle;

   }


   ::rectangle_type < double > & scroll_base::get_item_rectangle(::rectangle_type < double > & rectangle, ::item * pitem, int iLayoutState)
   {

      if (::is_null(pitem))
      {

         return ::user::interaction::get_item_rectangle(rectangle, pitem, iLayoutState);

      }

      if (pitem->m_eelement == ::e_element_scroll_content)
      {

         auto sizeTotal = get_total_size(::user::e_layout_sketch);

         rectangle = { 0.0, 0.0, (double) (int) sizeTotal.cx, (double) (int) sizeTotal.cy };

         return rectangle;

      }

      if (pitem->m_eelement != ::e_element_client_area)
      {

         return ::user::interaction::get_item_rectangle(rectangle, pitem, iLayoutState);

      }

      auto rectangleClient = get_scrolled_client_rectangle(::user::e_layout_design);

      if (has_horizontal_scroll_bar(::user::e_layout_design) && m_pscrollbarX)
      {

         rectangleClient.bottom -= (int) m_pscrollbarX->get_thickness(::user::e_layout_design);

      }

      if (has_vertical_scroll_bar(::user::e_layout_design) && m_pscrollbarY)
      {

         rectangleClient.right -= (int) m_pscrollbarY->get_thickness(::user::e_layout_design);

      }

      rectangle = { (double) rectangleClient.left, (double) rectangleClient.top, (double) rectangleClient.right, (double) rectangleClient.bottom };

      return rectangle;

   }


   bool scroll_base::get_offset_rectangle(::rectangle_i32 & rectangle)
   {

      auto size = m_layout.sketch().m_size;

      double dx = 0.0;

      double dy = 0.0;

      get_tree_scroll_offset(::user::e_layout_design, dx, dy);

      rectangle = { (int) dx, (int) dy, (int) (dx + size.cx), (int) (dy + size.cy) };

      return true;

   }


   void scroll_base::draw_scroll_corner(::draw2d::graphics * pgraphics)
   {

      if (!has_horizontal_scroll_bar(::user::e_layout_design) || !has_vertical_scroll_bar(::user::e_layout_design) || !m_pscrollbarX || !m_pscrollbarY)
      {

         return;

      }

      // The square where the two bars stop short of each other.
      auto rectangleClient = get_scrolled_client_rectangle(::user::e_layout_design);

      const int cx = m_pscrollbarY->m_layout.design().m_size.cx;

      const int cy = m_pscrollbarX->m_layout.design().m_size.cy;

      pgraphics->fill_rectangle(::rectangle_type < double >{ (double) (rectangleClient.right - cx), (double) (rectangleClient.bottom - cy), (double) rectangleClient.right, (double) rectangleClient.bottom }, SCROLL_BARS_CORNER_COLOR);

   }


   void scroll_base::on_scroll_create(::message::message * pmessage)
   {

      pmessage->previous();

      if (!m_bDragScroll)
      {

         return;

      }

      auto pitem = find_or_create_item(::e_element_scroll_content);

      add_drag(pitem, 1);

   }


   bool scroll_base::drag_start(::point_i32 & point, ::user::mouse * pmouse, ::item * pitem)
   {

      if (::is_null(pitem) || pitem->m_eelement != ::e_element_scroll_content)
      {

         return ::user::interaction::drag_start(point, pmouse, pitem);

      }

      point = { (int) get_scroll_offset_x(::user::e_layout_design), (int) get_scroll_offset_y(::user::e_layout_design) };

      return true;

   }


   bool scroll_base::drag_shift(::item * pitem, ::user::mouse * pmouse)
   {

      if (::is_null(pitem) || pitem->m_eelement != ::e_element_scroll_content)
      {

         return ::user::interaction::drag_shift(pitem, pmouse);

      }

      auto pdrag = find_drag(pitem);

      if (::is_null(pdrag))
      {

         return false;

      }

      pdrag->m_ecursor = ::e_cursor_transfer;

      // The drag client's point keeps the cursor's distance from the press; the content moves
      // the other way by that distance.
      ::point_i32 point;

      drag_point(point, pitem, pmouse);

      const auto & pointInitial = pdrag->m_pointInitial;

      double dx = (double) (pointInitial.x - (point.x - pointInitial.x));

      double dy = (double) (pointInitial.y - (point.y - pointInitial.y));

      // The drag stays within the content.
      constrain_scroll_offset(dx, dy, ::user::e_layout_sketch);

      set_scroll_offset(dx, dy, ::user::e_layout_sketch);

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

      return true;

   }


} // namespace user
