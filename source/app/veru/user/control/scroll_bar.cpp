#include "veru/user/control/scroll_bar.h"
#include "veru/color/color.h"
#include "veru/draw2d/graphics.h"
#include "veru/message/geometry_message.h"
#include "veru/message/mouse.h"
#include "veru/user/control/scroll_base.h"
#include "veru/user/control/style.h"

#include <algorithm>
#include <cmath>


namespace user
{


   namespace
   {


      constexpr int SCROLL_BAR_METRIC_THICKNESS = 20;
      // The shortest thumb that still can be taken with the mouse.
      constexpr int SCROLL_BAR_THUMB_MINIMUM = 12;
      const ::color::color SCROLL_BAR_TRACK_COLOR{ 240, 240, 240, 255 };
      const ::color::color SCROLL_BAR_THUMB_COLOR{ 160, 160, 160, 255 };
      const ::color::color SCROLL_BAR_THUMB_DRAG_COLOR{ 112, 112, 112, 255 };


   } // namespace


   scroll_bar::scroll_bar() = default;


   scroll_bar::~scroll_bar() = default;


   void scroll_bar::install_message_routing(::channel * pchannel)
   {

      ::user::interaction::install_message_routing(pchannel);

      if (::is_null(pchannel))
      {

         return;

      }

      pchannel->add_message_handler(::e_message_left_button_down, ::message::dispatcher(this, &scroll_bar::on_message_left_button_down));

      pchannel->add_message_handler(::e_message_mouse_move, ::message::dispatcher(this, &scroll_bar::on_message_mouse_move));

      pchannel->add_message_handler(::e_message_left_button_up, ::message::dispatcher(this, &scroll_bar::on_message_left_button_up));

   }


   void scroll_bar::send_scroll_message(::user::interaction * pinteraction, ::enum_message emessage, ::enum_scroll_command ecommand, double dPosition)
   {

      auto pscroll = ::pointer < ::message::scroll >::adopt(new ::message::scroll());

      pscroll->m_emessage = emessage;

      pscroll->m_ecommand = ecommand;

      if (dPosition != ::message::scroll::no_position())
      {

         pscroll->m_dPosition = dPosition;

      }

      pinteraction->send_message(pscroll.get());

   }


   void scroll_bar::scroll_command(::enum_scroll_command ecommand, double dPosition)
   {

      ::pointer < ::user::interaction > puserinteractionOwner = m_puserinteractionOwner;

      if (!puserinteractionOwner)
      {

         return;

      }

      send_scroll_message(puserinteractionOwner, m_eorientation == 0 ? ::e_message_scroll_x : ::e_message_scroll_y, ecommand, dPosition);

   }


   int scroll_bar::style_thickness(::user::interaction * pinteraction)
   {

      auto pstyle = pinteraction->get_style();

      int iThickness = 0;

      if (!pstyle || !pstyle->get_int(pinteraction, SCROLL_BAR_METRIC_THICKNESS, 0, iThickness))
      {

         return 0;

      }

      return iThickness;

   }


   double scroll_bar::get_thickness(::user::enum_layout elayout)
   {

      if (!m_pscrolllayout)
      {

         return 0.0;

      }

      return m_pscrolllayout->state(elayout).m_dThickness;

   }


   int scroll_bar::track_length()
   {

      auto size = m_layout.design().m_size;

      return std::max(0, m_eorientation == 0 ? size.cx : size.cy);

   }


   void scroll_bar::get_thumb(int & iStart, int & iLength)
   {

      const int iTrack = track_length();

      iStart = 0;

      iLength = iTrack;

      if (!m_pscrolllayout)
      {

         return;

      }

      auto & scrollstate = m_pscrolllayout->state(::user::e_layout_design);

      const double dExtent = scrollstate.m_dEnd - scrollstate.m_dStart;

      const double dRange = dExtent - scrollstate.m_dPage;

      if (dExtent <= 0.0 || dRange <= 0.0)
      {

         return;

      }

      iLength = std::min(iTrack, std::max(SCROLL_BAR_THUMB_MINIMUM, (int) std::lround(iTrack * scrollstate.m_dPage / dExtent)));

      const int iTravel = iTrack - iLength;

      const double dRate = std::clamp((scrollstate.m_dPosition - scrollstate.m_dStart) / dRange, 0.0, 1.0);

      iStart = (int) std::lround(iTravel * dRate);

   }


   ::rectangle_i32 scroll_bar::get_thumb_rectangle()
   {

      int iStart = 0;

      int iLength = 0;

      get_thumb(iStart, iLength);

      auto size = m_layout.design().m_size;

      if (m_eorientation == 0)
      {

         return { iStart, 0, iStart + iLength, size.cy };

      }

      return { 0, iStart, size.cx, iStart + iLength };

   }


   double scroll_bar::position_at_thumb_start(int iStart)
   {

      if (!m_pscrolllayout)
      {

         return 0.0;

      }

      auto & scrollstate = m_pscrolllayout->state(::user::e_layout_design);

      int iThumbStart = 0;

      int iLength = 0;

      get_thumb(iThumbStart, iLength);

      const int iTravel = track_length() - iLength;

      const double dRange = scrollstate.m_dEnd - scrollstate.m_dStart - scrollstate.m_dPage;

      if (iTravel <= 0 || dRange <= 0.0)
      {

         return scrollstate.m_dStart;

      }

      return scrollstate.m_dStart + dRange * std::clamp(iStart, 0, iTravel) / iTravel;

   }


   void scroll_bar::_001OnDraw(::draw2d::graphics * pgraphics)
   {

      auto size = m_layout.design().m_size;

      pgraphics->fill_rectangle(::rectangle_type < double >{ 0.0, 0.0, (double) size.cx, (double) size.cy }, SCROLL_BAR_TRACK_COLOR);

      auto rectangleThumb = get_thumb_rectangle();

      pgraphics->fill_rectangle(::rectangle_type < double >{ (double) rectangleThumb.left, (double) rectangleThumb.top, (double) rectangleThumb.right, (double) rectangleThumb.bottom }, m_bThumbDrag ? SCROLL_BAR_THUMB_DRAG_COLOR : SCROLL_BAR_THUMB_COLOR);

   }


   void scroll_bar::on_message_left_button_down(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (::is_null(pmouse) || !is_enabled_in_tree())
      {

         return;

      }

      const int iAlong = along(mouse_client_point(pmouse));

      int iStart = 0;

      int iLength = 0;

      get_thumb(iStart, iLength);

      pmessage->m_bHandled = true;

      if (iAlong < iStart)
      {

         scroll_command(::e_scroll_command_page_back, ::message::scroll::no_position());

         return;

      }

      if (iAlong >= iStart + iLength)
      {

         scroll_command(::e_scroll_command_page_forward, ::message::scroll::no_position());

         return;

      }

      m_bThumbDrag = true;

      m_iThumbGrip = iAlong - iStart;

      m_dThumbPosition = m_pscrolllayout ? m_pscrolllayout->state(::user::e_layout_design).m_dPosition : 0.0;

      set_mouse_capture();

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   void scroll_bar::on_message_mouse_move(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (::is_null(pmouse) || !m_bThumbDrag)
      {

         return;

      }

      pmessage->m_bHandled = true;

      const double dPosition = position_at_thumb_start(along(mouse_client_point(pmouse)) - m_iThumbGrip);

      if (dPosition == m_dThumbPosition)
      {

         return;

      }

      m_dThumbPosition = dPosition;

      scroll_command(::e_scroll_command_thumb_track, dPosition);

   }


   void scroll_bar::on_message_left_button_up(::message::message * pmessage)
   {

      if (!m_bThumbDrag)
      {

         return;

      }

      pmessage->m_bHandled = true;

      m_bThumbDrag = false;

      scroll_command(::e_scroll_command_thumb_position, m_dThumbPosition);

      defer_release_mouse_capture();

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   long long scroll_bar::finalize()
   {

      m_puserinteractionOwner.release();

      m_pscrolllayout.release();

      return ::user::interaction::finalize();

   }


} // namespace user
