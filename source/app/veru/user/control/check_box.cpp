#include "veru/user/control/check_box.h"

#include "veru/draw2d/brush.h"
#include "veru/draw2d/draw_context.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"
#include "veru/draw2d/save_context.h"
#include "veru/factory/construct.h"
#include "veru/message/dispatcher.h"
#include "veru/object/keep.h"
#include "veru/windowing/window.h"
#include "veru/platform/application.h"
#include "veru/message/action_context.h"
#include "veru/property/check_property.h"
#include "veru/property/property_change.h"
#include "veru/sequence/extended_topic.h"
#include "veru/timer/timer.h"
#include "veru/user/control/still.h"
#include "veru/user/control/style_base.h"

#include <cmath>

#include <new>


namespace user
{


   namespace
   {


      constexpr unsigned long long CHECK_BOX_ANIMATION_TIMER = 10010;
      constexpr long long CHECK_BOX_ID_CHECK_CHANGE = 0x40000009;
      constexpr long long CHECK_BOX_PADDING_ELEMENT = 0x40000036;
      constexpr unsigned long long CHECK_BOX_USER_ACTION = 0x100000;
      constexpr long long CHECK_BOX_ELEMENT_TEXT = 0x40000009;
      constexpr long long CHECK_BOX_ELEMENT_BACKGROUND = 0x40000010;
      constexpr int CHECK_BOX_CONTROL_TYPE = 2;
      constexpr char CHECK_BOX_APPLICATION_PREFIX[] = "application://";
      constexpr double CHECK_BOX_PI = 3.14159265358979323846;


      // Shrunk to 60 % about its centre.
      ::rectangle_i32 knob(const ::rectangle_i32 & r)
      {

         const int w = (int) ((r.right - r.left) * 0.6);

         const int h = (int) ((r.bottom - r.top) * 0.6);

         const int l = (r.left + r.right) / 2 - w / 2;

         const int t = (r.top + r.bottom) / 2 - h / 2;

         return { l, t, l + w, t + h };

      }


      double fraction(const ::veru::time & time, const ::veru::time & timeWhole)
      {

         const double dWhole = (double) timeWhole.m_iSecond + (double) timeWhole.m_iNanosecond / 1e9;

         return ((double) time.m_iSecond + (double) time.m_iNanosecond / 1e9) / dWhole;

      }


   } // namespace


   check_box::check_box()
   {

      m_bClickMessages = true;

      m_econtroltype = CHECK_BOX_CONTROL_TYPE;

   }


   check_box::~check_box() = default;


   ::pointer < ::user::interaction > new_check_box(::particle * pparticleContext)
   {

      auto pcheckbox = new (std::nothrow) ::user::check_box();

      if (!pcheckbox)
      {

         return {};

      }

      return ::pointer < ::user::interaction >::initialize_new(pparticleContext, pcheckbox);

   }


   ::pointer < ::subparticle > check_box::clone()
   {

      return new_check_box(this);

   }


   void check_box::install_message_routing(::channel * pchannel)
   {

      ::user::interaction::install_message_routing(pchannel);

      pchannel->add_message_handler(::e_message_create, ::message::dispatcher(this, &check_box::on_message_create));

      pchannel->add_message_handler(::e_message_left_button_double_click, ::message::dispatcher(this, &check_box::on_message_left_button_double_click));

   }


   void check_box::_001OnDraw(::draw2d::graphics * pgraphics)
   {

      if (m_estyle == e_check_box_style_dot)
      {

         draw_style_dot(pgraphics);

      }
      else if (m_estyle == e_check_box_style_switch)
      {

         draw_style_switch(pgraphics);

      }
      else
      {

         draw_style_box(pgraphics);

      }

   }


   bool check_box::on_click(::item *, ::message::mouse *)
   {

      m_dSwitchPosition = 0.0;

      m_timeToggle = ::veru::time::now();

      set_timer(CHECK_BOX_ANIMATION_TIMER, ::veru::time(0, 12'000'000), {}, true);

      ::action_context actioncontext;

      actioncontext.m_uFlags = CHECK_BOX_USER_ACTION;

      m_checkproperty.toggle(actioncontext);

      return true;

   }


   void check_box::on_timer(::timer * ptimer)
   {

      if (::is_set(ptimer) && ptimer->m_uTimer == CHECK_BOX_ANIMATION_TIMER)
      {

         request_redraw();

         const auto timeElapsed = ::veru::time::now() - m_timeToggle;

         // A clock set back leaves the toggle ahead of now: the animation ends instead of
         // ticking until the clock has caught up.
         if (timeElapsed.m_iSecond < 0 || timeElapsed > m_timeAnimation)
         {

            kill_timer(CHECK_BOX_ANIMATION_TIMER);

         }

      }

      ::user::interaction::on_timer(ptimer);

   }


   ::enum_element check_box::get_padding_element()
   {

      return (::enum_element) CHECK_BOX_PADDING_ELEMENT;

   }


   void check_box::on_check_change(::data::check_change & change)
   {

      ::user::interaction::on_check_change(change);

      if (m_particleaListener.has_element())
      {

         auto ptopic = ::pointer < ::extended_topic >::initialize_new(this, new ::extended_topic(::atom(1, CHECK_BOX_ID_CHECK_CHANGE)));

         ptopic->m_pparticleElement = this;

         if (change.m_pchange && change.m_pchange->m_pactioncontext)
         {

            ptopic->m_actioncontext = *change.m_pchange->m_pactioncontext;

         }

         deliver_topic(ptopic, nullptr);

      }

      request_redraw();

   }


   void check_box::request_redraw()
   {

      set_need_redraw({}, nullptr, {}, true);

      post_redraw(true);

   }


   bool check_box::application_property_name(const ::string & strId, ::string & strName)
   {

      const size_t iPrefix = sizeof(CHECK_BOX_APPLICATION_PREFIX) - 1;

      if (strId.length() < (long long) iPrefix)
      {

         return false;

      }

      for (size_t i = 0; i < iPrefix; i++)
      {

         char ch = strId.c_str()[i];

         if (ch >= 'A' && ch <= 'Z')
         {

            ch = (char) (ch - 'A' + 'a');

         }

         if (ch != CHECK_BOX_APPLICATION_PREFIX[i])
         {

            return false;

         }

      }

      strName = ::string(strId.c_str() + iPrefix);

      return true;

   }


   void check_box::bind_to_application(const ::string & strName)
   {

      // The element's application: the element base answers none, so binding through it never
      // bound a box.
      auto pcontainer = dynamic_cast < ::data::property_container * >(m_pcontext);

      if (::is_null(pcontainer))
      {

         return;

      }

      m_checkproperty.unhook();

      m_checkproperty.m_pcontainer = pcontainer;

      m_checkproperty.m_atom = ::atom(strName);

      m_checkproperty.hook_callbacks();

   }


   void check_box::on_message_create(::message::message * pmessage)
   {

      pmessage->previous();

      const auto size = m_layout.sketch().m_size;

      if (size.cx <= 0 || size.cy <= 0)
      {

         set_size(::size_i32{ 24, 24 }, ::user::e_layout_sketch, nullptr);

      }

      ::string strName;

      if (application_property_name(m_id.as_string(), strName))
      {

         bind_to_application(strName);

      }

   }


   void check_box::on_message_left_button_double_click(::message::message * pmessage)
   {

      pmessage->m_bHandled = true;

   }


   ::aura::draw_context * check_box::begin_look(::draw2d::graphics * pgraphics, ::aura::draw_context & drawcontext)
   {

      auto pstyle = get_style_for_graphics(pgraphics);

      if (::is_set(pstyle) && pstyle->draw_check_box(pgraphics, this))
      {

         return nullptr;

      }

      drawcontext.m_bCurrentItem = has_valid_hover_item();

      auto pwindow = windowing_window();

      drawcontext.m_pitemPressed = ::is_set(pwindow) && is_pressed_element() ? pwindow->m_pitemLButtonDown.m_p : nullptr;

      return &drawcontext;

   }


   void check_box::draw_style_box(::draw2d::graphics * pgraphics)
   {

      ::aura::draw_context drawcontext;

      auto pdrawcontext = begin_look(pgraphics, drawcontext);

      if (!pdrawcontext)
      {

         return;

      }

      ___keep < ::aura::draw_context * > keepdrawcontext(pgraphics->m_pdrawcontext, pdrawcontext);

      auto pstyle = get_style_for_graphics(pgraphics);

      const auto rectangleClient = get_client_rectangle(::user::e_layout_design);

      const int w = rectangleClient.width();

      const int h = rectangleClient.height();

      if (w <= 0 || h <= 0)
      {

         return;

      }

      const int iCheck = (int) echeck();

      const int iState = get_drawing_state();

      ::draw2d::save_context savecontext(pgraphics);

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      pgraphics->offset_origin(rectangleClient.left, rectangleClient.top);

      const int m = std::min(w, h);

      const ::rectangle_i32 rectangleBox{ 0, 0, m, m };

      pgraphics->fill_rectangle(::user::to_double_rectangle(rectangleBox), get_color(pstyle, CHECK_BOX_ELEMENT_BACKGROUND, iState));

      if (iCheck == 3)
      {

         pgraphics->fill_rectangle(::user::to_double_rectangle(rectangleBox), ::color::color{ 0x78, 0x78, 0x78, 120 });

      }

      const auto colorText = get_color(pstyle, CHECK_BOX_ELEMENT_TEXT, iState);

      pgraphics->draw_inset_border({ -1.0, -1.0, (double) m + 1.0, (double) m + 1.0 }, colorText, 1.0, 15);

      if ((iCheck == ::user::e_check_checked || iCheck == 3) && ::is_set(pstyle))
      {

         pstyle->draw_check_mark(this, iCheck, rectangleBox, pgraphics);

      }

      ::string strText;

      get_text(strText);

      if (!strText.is_empty())
      {

         if (auto pfont = get_style_font(pstyle, ::e_element_none, 0))
         {

            pgraphics->set_font(pfont.get());

         }

         pgraphics->set_solid_brush(colorText);

         ::rectangle_type < double > rectangleLabel{ (double) (m + 4), (double) rectangleClient.top, (double) rectangleClient.right, (double) rectangleClient.bottom };

         pgraphics->draw_text(strText, rectangleLabel, (::enum_align) 0x11, (::enum_draw_text) 0x10);

      }

   }


   void check_box::draw_style_dot(::draw2d::graphics * pgraphics)
   {

      const auto rectangleClient = get_client_rectangle(::user::e_layout_design);

      const int m = std::min(rectangleClient.width(), rectangleClient.height());

      const int s = m >= 2 ? m : 2;

      const int iCheck = (int) echeck();

      const ::color::color colorBrush = iCheck == ::user::e_check_checked ? ::color::color{ 0x64, 0xDC, 0x78, 255 } : iCheck == ::user::e_check_unchecked ? ::color::color{ 0xDC, 0xDC, 0x64, 255 } : ::color::color{ 0x80, 0x80, 0x80, 255 };

      pgraphics->set_solid_pen(1.0, ::color::color{ 0, 0, 0, 255 });

      pgraphics->set_solid_brush(colorBrush);

      pgraphics->fill_and_draw_ellipse({ 1.0, 1.0, (double) s, (double) s });

   }


   check_box_switch_geometry check_box::switch_geometry(int w, int h)
   {

      check_box_switch_geometry geometry;

      geometry.a = (w % 2 == 0) ? w - 1 : w - 2;

      geometry.c = (h % 2 == 0) ? h - 1 : h - 2;

      if (geometry.a <= 0 || geometry.c <= 0)
      {

         return {};

      }

      if (geometry.a > 2 * geometry.c)
      {

         geometry.W = 2 * geometry.c;

      }
      else
      {

         geometry.W = geometry.a;

         geometry.c = geometry.a / 2;

      }

      geometry.T = { 1, 1, geometry.W - 2, geometry.c - 2 };

      return geometry;

   }


   void check_box::draw_style_switch(::draw2d::graphics * pgraphics)
   {

      ::aura::draw_context drawcontext;

      auto pdrawcontext = begin_look(pgraphics, drawcontext);

      if (!pdrawcontext)
      {

         return;

      }

      ___keep < ::aura::draw_context * > keepdrawcontext(pgraphics->m_pdrawcontext, pdrawcontext);

      const auto rectangleClient = get_client_rectangle(::user::e_layout_design);

      const auto geometry = switch_geometry(rectangleClient.width(), rectangleClient.height());

      const int c = geometry.c;

      if (c <= 0)
      {

         return;

      }

      ::draw2d::save_context savecontext(pgraphics);

      const ::rectangle_i32 rectangleKnob{ 1, 1, c - 2, c - 2 };

      ::pointer < ::draw2d::path > ppath;

      ::factory::__øconstruct(this, factory_map(), ppath);

      ppath->begin_figure();

      ppath->add_arc({ 1.0, 1.0, (double) (c - 2), (double) (c - 2) }, -CHECK_BOX_PI / 2.0, -CHECK_BOX_PI);

      ppath->line_to({ (double) ((c - 1) / 2), (double) (c - 2) });

      ppath->line_to({ (double) ((3 * c - 6) / 2), (double) (c - 1) });

      ppath->add_arc({ (double) (c - 2), 1.0, (double) (2 * c - 4), (double) (c - 1) }, CHECK_BOX_PI / 2.0, -CHECK_BOX_PI);

      ppath->line_to({ (double) ((3 * c - 6) / 2), 1.0 });

      ppath->line_to({ (double) ((c - 1) / 2), 1.0 });

      ppath->close_figure();

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      const ::color::color colorTrack{ 0x5A, 0x96, 0xFF, 255 };

      const double p = fraction(::veru::time::now() - m_timeToggle, m_timeAnimation);

      const int iCheck = (int) echeck();

      // A toggle ahead of now (the clock set back) shows the final look, as its timer ends.
      if (p >= 0.0 && p < 1.0)
      {

         double v = std::sin(p * CHECK_BOX_PI / 2.0);

         m_dSwitchPosition = v;

         if (iCheck == ::user::e_check_unchecked)
         {

            v = 1.0 - v;

         }

         pgraphics->set_solid_brush({ colorTrack.m_uchRed, colorTrack.m_uchGreen, colorTrack.m_uchBlue, (unsigned char) (int) (v * 255.0) });

         pgraphics->fill_path(ppath);

         // The knob travels from the left end (unchecked, black) to the right end (checked,
         // white) as v grows.
         const auto rectangleLeft = ::user::align_rectangle(rectangleKnob, geometry.T, 0x11);

         const auto rectangleRight = ::user::align_rectangle(rectangleKnob, geometry.T, 0x18);

         const int dx = (int) ((rectangleRight.left - rectangleLeft.left) * v);

         const auto rectangleMoving = knob({ rectangleLeft.left + dx, rectangleLeft.top, rectangleLeft.right + dx, rectangleLeft.bottom });

         const auto uchGrey = (unsigned char) (int) (v * 255.0);

         pgraphics->set_solid_brush({ uchGrey, uchGrey, uchGrey, 255 });

         pgraphics->fill_ellipse(::user::to_double_rectangle(rectangleMoving));

         pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_high);

         pgraphics->set_solid_pen(2.0, { 0, 0, 0, (unsigned char) (int) ((1.0 - v) * 255.0) });

         pgraphics->draw_path(ppath);

         return;

      }

      if (iCheck == ::user::e_check_unchecked)
      {

         pgraphics->set_solid_brush({ 0, 0, 0, 255 });

         pgraphics->fill_ellipse(::user::to_double_rectangle(knob(::user::align_rectangle(rectangleKnob, geometry.T, 0x11))));

         pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_high);

         pgraphics->set_solid_pen(2.0, { 0, 0, 0, 255 });

         pgraphics->draw_path(ppath);

         return;

      }

      pgraphics->set_solid_brush(colorTrack);

      pgraphics->fill_path(ppath);

      pgraphics->set_solid_brush({ 0xFF, 0xFF, 0xFF, 255 });

      pgraphics->fill_ellipse(::user::to_double_rectangle(knob(::user::align_rectangle(rectangleKnob, geometry.T, 0x18))));

   }


} // namespace user
