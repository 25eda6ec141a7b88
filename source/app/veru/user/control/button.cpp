#include "veru/user/control/button.h"

#include "veru/image/image.h"
#include "veru/image/image_list.h"
#include "veru/message/dispatcher.h"
#include "veru/message/key.h"
#include "veru/property/check_property.h"
#include "veru/property/property_change.h"
#include "veru/user/control/form_record.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/interaction/item.h"
#include "veru/user/control/still.h"
#include "veru/user/control/style.h"
#include "veru/write_text/font.h"
#include "veru/windowing/windowing_service.h"

#include <cmath>


namespace user
{


   namespace
   {


      constexpr unsigned long long BUTTON_USER_ACTION = 0x100000;
      constexpr int BUTTON_CONTROL_TYPE = 5;


      ::action_context button_user_action()
      {

         ::action_context actioncontext;

         actioncontext.m_uFlags = BUTTON_USER_ACTION;

         return actioncontext;

      }


      // The new value of a check change, 0 when the change holds no check.
      long long button_check_value(const ::data::check_change & change)
      {

         if (!change.m_pchange || !change.m_pchange->m_ppayload)
         {

            return 0;

         }

         const auto atom = change.m_pchange->m_ppayload->as_atom();

         return atom.m_etype == ::user::e_atom_check ? atom.m_iId : 0;

      }


   } // namespace


   button::bitmap::bitmap() = default;


   button::bitmap::~bitmap() = default;


   button::list::list() = default;


   button::list::~list() = default;


   button::button()
   {

      m_bClickMessages = true;

      m_econtroltype = BUTTON_CONTROL_TYPE;

   }


   button::~button() = default;


   ::pointer < ::user::interaction > new_button(::particle * pparticleContext)
   {

      return ::pointer < ::user::interaction >::initialize_new(pparticleContext, new ::user::button());

   }


   ::pointer < ::subparticle > button::clone()
   {

      return new_button(this);

   }


   void button::install_message_routing(::channel * pchannel)
   {

      ::user::interaction::install_message_routing(pchannel);

      pchannel->add_message_handler(::e_message_create, ::message::dispatcher(this, &button::on_message_create));

      pchannel->add_message_handler(::e_message_left_button_double_click, ::message::dispatcher(this, &button::on_message_left_button_double_click));

      pchannel->add_message_handler(::e_message_key_down, ::message::dispatcher(this, &button::on_message_key_down));

   }


   ::color::color button::get_text_color()
   {

      return is_enabled_in_tree() ? ::color::color{ 0xF0, 0xF0, 0xF0, 255 } : ::color::color{ 0xB4, 0xB4, 0xB4, 255 };

   }


   void button::set_style(int estyle)
   {

      if (estyle == m_estyle)
      {

         return;

      }

      on_exit_style(m_estyle);

      m_estyle = estyle;

      on_enter_style(estyle);

   }


   void button::on_enter_style(int estyle)
   {

      switch (estyle)
      {
      case e_button_style_bitmap:
      case e_button_style_image_and_text:
         m_pbitmap = ::pointer < ::user::button::bitmap >::adopt(new ::user::button::bitmap());
         break;
      case e_button_style_image_list:
         m_plist = ::pointer < ::user::button::list >::adopt(new ::user::button::list());
         break;
      case e_button_style_check:
      case e_button_style_radio:
         if (!m_bKeyUpHandler)
         {
            m_bKeyUpHandler = true;
            add_message_handler(::e_message_key_up, ::message::dispatcher(this, &button::on_message_key_up));
         }
         break;
      default:
         break;
      }

   }


   void button::on_exit_style(int estyle)
   {

      switch (estyle)
      {
      case e_button_style_bitmap:
      case e_button_style_image_and_text:
         m_pbitmap.release();
         break;
      case e_button_style_image_list:
         m_plist.release();
         break;
      default:
         break;
      }

   }


   void button::change_check_by_style()
   {

      if (m_estyle == e_button_style_check)
      {

         m_checkproperty.toggle(button_user_action());

      }
      else if (m_estyle == e_button_style_radio)
      {

         set_check(::user::e_check_checked, button_user_action());

      }

   }


   int button::get_numeric_id()
   {

      return m_id.is_integer() && m_id.m_etype <= 255 ? (int) m_id.m_iId : 0;

   }


   bool button::on_click_generation(::item * pitem, ::message::mouse * pmouse)
   {

      change_check_by_style();

      return ::user::interaction::on_click_generation(pitem, pmouse);

   }


   void button::on_check_change(::data::check_change & change)
   {

      ::user::interaction::on_check_change(change);

      if (m_pformrecord)
      {

         m_pformrecord->check(button_check_value(change));

      }

      set_need_redraw({}, nullptr, {}, true);

      post_redraw(true);

   }


   ::pointer < ::write_text::font > button::get_style_font(::user::style_base * pstyle, ::enum_element eelement, int iState)
   {

      // The style holds one font for every control: its default.
      if (auto puserstyle = dynamic_cast < ::user::style * >(pstyle))
      {

         if (auto pfont = puserstyle->default_font())
         {

            return pfont;

         }

      }

      return ::user::interaction::get_style_font(pstyle, eelement, iState);

   }


   ::size_type < double > button::get_preferred_size(::draw2d::graphics * pgraphics)
   {

      if (m_estyle == e_button_style_bitmap)
      {

         // Without a normal picture the content decides, as for the other styles.
         if (m_pbitmap && m_pbitmap->m_pimage && m_pbitmap->m_pimage->is_ok())
         {

            const auto size = m_pbitmap->m_pimage->image_source_size();

            return { (double) size.cx, (double) size.cy };

         }

      }
      else if (m_estyle != e_button_style_plain && m_estockicon != 0)
      {

         return { 24.0, 24.0 };

      }

      return ::user::interaction::get_preferred_size(pgraphics);

   }


   void button::on_text_changed()
   {

      if (m_bAutoResize)
      {

         m_bResizePending = true;

      }

   }


   bool button::fit_to_text(::draw2d::graphics * pgraphics)
   {

      if (!m_bResizePending)
      {

         return false;

      }

      m_bResizePending = false;

      const auto size = get_preferred_size(pgraphics);

      set_size(::size_i32{ (int) std::ceil(size.cx), (int) std::ceil(size.cy) }, ::user::e_layout_layout, pgraphics);

      return true;

   }


   void button::set_stock_icon(int estockicon)
   {

      m_estockicon = estockicon;

   }


   int button::get_stock_icon()
   {

      return m_estockicon;

   }


   int button::get_user_state()
   {

      int iState = 0;

      if (has_valid_hover_item())
      {

         iState |= 2;

      }

      if (!is_enabled_in_tree())
      {

         iState |= 4;

      }

      if (has_keyboard_focus())
      {

         iState |= 0x20;

      }

      return iState;

   }


   bool button::is_checked()
   {

      return echeck() == ::user::e_check_checked;

   }


   bool button::has_image_list()
   {

      return m_estyle == e_button_style_image_list;

   }


   bool button::can_take_keyboard_focus()
   {

      return ::user::interaction::can_take_keyboard_focus() && !windowing_flag();

   }


   bool button::windowing_flag()
   {

      auto pwindowing = ::windowing::system_windowing();

      return ::is_set(pwindowing) && pwindowing->windowing_query();

   }


   void button::on_message_create(::message::message *)
   {

      if (m_estyle == e_button_style_none)
      {

         set_style(e_button_style_normal);

      }

   }


   void button::on_message_left_button_double_click(::message::message * pmessage)
   {

      pmessage->m_bHandled = true;

   }


   void button::on_message_key_down(::message::message * pmessage)
   {

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      if (::is_null(pkey) || (pkey->m_ekey != ::user::e_key_return && pkey->m_ekey != ::user::e_key_space))
      {

         return;

      }

      ::user::send_key_click_topic(this, pmessage);

   }


   void button::on_message_key_up(::message::message * pmessage)
   {

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      if (::is_null(pkey) || pkey->m_ekey != ::user::e_key_space)
      {

         return;

      }

      change_check_by_style();

   }


} // namespace user
