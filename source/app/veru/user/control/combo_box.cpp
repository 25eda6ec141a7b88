#include "veru/user/control/combo_box.h"

#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/type_key.h"
#include "veru/message/action_context.h"
#include "veru/message/dispatcher.h"
#include "veru/message/key.h"
#include "veru/message/mouse.h"
#include "veru/message/window_message.h"
#include "veru/sequence/extended_topic.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/interaction/item.h"
#include "veru/user/control/list_box.h"
#include "veru/user/interaction/same_item.h"
#include "veru/windowing/cursor.h"

#include <algorithm>
#include <mutex>


namespace user
{


   namespace
   {


      constexpr long long COMBO_BOX_ID_CURRENT_ITEM_CHANGE = 0x40000010;
      constexpr unsigned long long COMBO_BOX_USER_ACTION = 0x100000;
      constexpr int COMBO_BOX_CONTROL_TYPE = 6;
      constexpr int COMBO_BOX_HIT_ZORDER = 3;
      constexpr int COMBO_BOX_MAXIMUM_ITEM_HEIGHT = 24;
      constexpr ::veru::time COMBO_BOX_REOPEN_GUARD{ 0, 300'000'000 };
      constexpr ::veru::time COMBO_BOX_FOCUS_LOSS_GUARD{ 0, 100'000'000 };


      // Whether less than the guard has passed since the time.
      bool combo_box_within(const ::veru::time & time, const ::veru::time & timeGuard)
      {

         const auto timeElapsed = ::veru::time::now() - time;

         return timeElapsed.m_iSecond < timeGuard.m_iSecond || (timeElapsed.m_iSecond == timeGuard.m_iSecond && timeElapsed.m_iNanosecond < timeGuard.m_iNanosecond);

      }


      bool combo_box_contains(const ::rectangle_i32 & r, const ::point_i32 & point)
      {

         return point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;

      }


      // Shown, or not yet decided.
      bool combo_box_open_display(::enum_display edisplay)
      {

         return ((int) edisplay > 0 && edisplay != ::e_display_iconic) || edisplay == ::e_display_undefined;

      }


   } // namespace


   combo_box::combo_box()
   {

      m_atomListBoxType = ::factory::key_of < ::user::list_box >();

      m_econtroltype = COMBO_BOX_CONTROL_TYPE;

      m_bMouseMoveMessages = true;

   }


   combo_box::~combo_box() = default;


   void combo_box::install_message_routing(::channel * pchannel)
   {

      ::user::plain_edit::install_message_routing(pchannel);

      pchannel->add_message_handler(::e_message_destroy, ::message::dispatcher(this, &combo_box::on_message_destroy));
      pchannel->add_message_handler(::e_message_reposition, ::message::dispatcher(this, &combo_box::on_message_reposition));
      pchannel->add_message_handler(::e_message_show_window, ::message::dispatcher(this, &combo_box::on_message_show_window));
      pchannel->add_message_handler(::e_message_key_down, ::message::dispatcher(this, &combo_box::on_message_key_down));
      pchannel->add_message_handler(::e_message_key_up, ::message::dispatcher(this, &combo_box::on_message_key_up));
      pchannel->add_message_handler(::e_message_mouse_move, ::message::dispatcher(this, &combo_box::on_message_mouse_move));
      pchannel->add_message_handler(::e_message_left_button_down, ::message::dispatcher(this, &combo_box::on_message_left_button_down));
      pchannel->add_message_handler(::e_message_left_button_up, ::message::dispatcher(this, &combo_box::on_message_left_button_up));
      pchannel->add_message_handler(::e_message_mouse_leave, ::message::dispatcher(this, &combo_box::on_message_mouse_leave));

   }


   ::pointer < ::subparticle > combo_box::clone()
   {

      auto pcombobox = ::pointer < ::user::combo_box >::initialize_new(this, new ::user::combo_box());

      pcombobox->m_iComboKind = m_iComboKind;

      pcombobox->m_bEditable = m_bEditable;

      if (m_plistbox)
      {

         auto pcopy = m_plistbox->clone();

         pcombobox->m_plistbox = dynamic_cast < ::user::list_box * >(pcopy.m_p);

         // The copy's list answers to the copy: its clicks and keys choose the copy's item.
         if (pcombobox->m_plistbox)
         {

            pcombobox->m_plistbox->m_pcombo = pcombobox;

         }

      }

      return pcombobox;

   }


   void combo_box::ensure_list_box()
   {

      if (!m_plistbox)
      {

         ::pointer < ::particle > pparticle;

         ::factory::create_by_atom(this, pparticle, m_atomListBoxType);

         m_plistbox = dynamic_cast < ::user::list_box * >(pparticle.m_p);

         if (!m_plistbox)
         {

            throw ::exception(::e_status(-2), "combo_box::ensure_list_box: no list box");

         }

         if (!m_plistbox->has_flag(::e_flag_initialized))
         {

            m_plistbox->on_initialize(0, 0, 0);

         }

         m_plistbox->m_pcombo = this;

      }

      const auto rectangleClient = get_client_rectangle(::user::e_layout_design);

      m_plistbox->m_dLineHeight = (double) std::min(COMBO_BOX_MAXIMUM_ITEM_HEIGHT, rectangleClient.bottom - rectangleClient.top);

   }


   bool combo_box::get_item_text(long long iItem, ::string & strText)
   {

      if (!m_plistbox)
      {

         strText.clear();

         return false;

      }

      return m_plistbox->get_item_text(iItem, strText);

   }


   long long combo_box::find_item(const ::string & strText)
   {

      return m_plistbox ? m_plistbox->find_item(strText) : -1;

   }


   long long combo_box::item_count()
   {

      return m_plistbox ? m_plistbox->item_count() : 0;

   }


   void combo_box::set_current_item_by_atom(const ::atom & atom, const ::action_context & actioncontext)
   {

      if (m_plistbox)
      {

         m_plistbox->set_current_item_by_atom(atom, actioncontext);

      }

   }


   void combo_box::set_current_item_by_text(const ::string & strText, const ::action_context & actioncontext)
   {

      if (m_plistbox)
      {

         m_plistbox->set_current_item_by_text(strText, actioncontext);

      }

   }


   void combo_box::set_current_item_by_index(long long iItem, const ::action_context & actioncontext)
   {

      if (m_plistbox)
      {

         m_plistbox->set_current_item_by_index(iItem, actioncontext);

      }

   }


   ::string combo_box::get_current_item_text()
   {

      return m_plistbox ? m_plistbox->get_current_item_text() : ::string();

   }


   ::atom combo_box::get_current_item_atom()
   {

      return m_plistbox ? m_plistbox->get_current_item_atom() : ::atom();

   }


   long long combo_box::add_item(const ::string & strText, const ::atom & atom)
   {

      ::user::interaction_lock lock(this);

      ensure_list_box();

      return m_plistbox->add_item(strText, atom);

   }


   long long combo_box::delete_item(long long iItem)
   {

      return m_plistbox ? m_plistbox->delete_item(iItem) : -1;

   }


   long long combo_box::insert_item(long long iItem, const ::string & strText)
   {

      return m_plistbox ? m_plistbox->insert_item(iItem, strText) : -1;

   }


   void combo_box::reset_items()
   {

      if (m_plistbox)
      {

         m_plistbox->reset_items();

      }

   }


   bool combo_box::is_drop_down_visible()
   {

      if (!m_plistbox)
      {

         return false;

      }

      for (auto p = m_plistbox->get_parent(); p; p = p->get_parent())
      {

         if (!combo_box_open_display(p->m_layout.sketch().m_edisplay))
         {

            return false;

         }

      }

      return combo_box_open_display(m_plistbox->m_layout.sketch().m_edisplay);

   }


   bool combo_box::is_highlighted()
   {

      return ::item::is_set(m_pitemHover) || is_drop_down_visible();

   }


   void combo_box::reposition_drop_down()
   {

      if (!is_drop_down_visible())
      {

         return;

      }

      m_plistbox->on_drop_down(get_screen_rectangle(::user::e_layout_sketch), m_sizeDropDown);

   }


   bool combo_box::show_drop_down(bool bShow)
   {

      if (!bShow)
      {

         if (m_plistbox)
         {

            m_plistbox->m_timeHidden = ::veru::time::now();

            m_plistbox->hide();

         }

         return false;

      }

      m_timeLastDropDown = ::veru::time::now();

      ensure_list_box();

      ::pointer < ::user::list_box > plistbox = m_plistbox;

      if (plistbox->m_pwindow)
      {

         plistbox->set_active_window();

      }

      ::pointer < ::draw2d::graphics > pgraphics;

      create_draw2d_graphics(pgraphics);

      // A context of its own measures only once it has a surface.
      pgraphics->create_memory_graphics();

      plistbox->m_timeShown = ::veru::time::now();

      plistbox->calculate_list_size(pgraphics, m_sizeDropDown);

      const auto r = get_screen_rectangle(::user::e_layout_sketch);

      trace_information_format("plisbox->on_drop_down (a) : xy(%d, %d)-wh(%d, %d)", r.left, r.top, r.right - r.left, r.bottom - r.top);

      plistbox->on_drop_down(r, m_sizeDropDown);

      return true;

   }


   bool combo_box::toggle_drop_down()
   {

      ensure_list_box();

      if (!m_plistbox)
      {

         return false;

      }

      if (combo_box_open_display(m_plistbox->m_layout.sketch().m_edisplay))
      {

         show_drop_down(false);

         return false;

      }

      // The click that hid the list through the focus loss does not open it again.
      if (combo_box_within(m_plistbox->m_timeHidden, COMBO_BOX_REOPEN_GUARD))
      {

         return true;

      }

      show_drop_down(true);

      return true;

   }


   void combo_box::request_redraw()
   {

      set_need_redraw({}, nullptr, {}, true);

      post_redraw(true);

   }


   void combo_box::post_close_to_list()
   {

      if (m_plistbox && (m_plistbox->m_eflag & e_flag_created))
      {

         m_plistbox->post_message(::e_message_close, 0, 0);

      }

   }


   void combo_box::handle_topic(::topic * ptopic, ::handler_context *)
   {

      if (ptopic->m_atom.m_iId != COMBO_BOX_ID_CURRENT_ITEM_CHANGE || !m_plistbox || ptopic->m_pparticleElement.m_p != (::particle *) (::user::interaction *) m_plistbox.m_p)
      {

         return;

      }

      auto pextendedtopic = ptopic->get_extended_topic();

      ::pointer < ::item > pitem = pextendedtopic ? dynamic_cast < ::item * >(pextendedtopic->m_pparticleA.m_p) : nullptr;

      set_current_item(pitem, ptopic->m_actioncontext);

      show_drop_down(false);

      ptopic->m_iTopicWord |= 1;

      request_redraw();

      set_next_keyboard_focus(false, false, false);

   }


   void combo_box::set_current_item(::item * pitem, const ::action_context & actioncontext)
   {

      if (::is_same_item(pitem, current_item()))
      {

         return;

      }

      if (m_plistbox)
      {

         // Under the list's lock, where its drawing copies it.
         ::user::interaction_lock lock(m_plistbox);

         m_plistbox->m_pitemFirstCurrent = pitem;

      }

      ::user::interaction::set_current_item(pitem, actioncontext);

      if (!(m_eflag & e_flag_created))
      {

         return;

      }

      ::string strText;

      get_item_text(::item::is_set(pitem) ? pitem->m_iItem : -1, strText);

      ::user::plain_edit::set_text(strText, actioncontext);

   }


   void combo_box::on_after_change_text(::pointer < ::draw2d::graphics > & pgraphics, const ::action_context & actioncontext)
   {

      if (!(actioncontext.m_uFlags & COMBO_BOX_USER_ACTION))
      {

         return;

      }

      const auto iItem = find_item(get_text());

      if (iItem >= 0)
      {

         set_current_item(::pointer < ::item >::adopt(new ::item(::e_element_item, iItem)), actioncontext);

         return;

      }

      if (!m_bEditable)
      {

         return;

      }

      m_pitemFirstCurrent.release();

      ::user::plain_edit::on_after_change_text(pgraphics, actioncontext);

   }


   bool combo_box::get_element_rectangle(::rectangle_i32 & rectangle, ::enum_element eelement)
   {

      if (eelement == ::e_element_text)
      {

         eelement = ::e_element_combo_text;

      }

      return ::user::interaction::get_element_rectangle(rectangle, eelement);

   }


   ::pointer < ::item > combo_box::hit_test_element(const ::point_i32 & point)
   {

      ::rectangle_i32 rectangleDropDown{};

      if (get_element_rectangle(rectangleDropDown, ::e_element_drop_down) && combo_box_contains(rectangleDropDown, point))
      {

         auto pitem = ::pointer < ::item >::adopt(new ::item(::e_element_drop_down, -1));

         pitem->m_rectangleStored = rectangleDropDown;

         return pitem;

      }

      const auto rectangleClient = get_client_rectangle(::user::e_layout_design);

      if (combo_box_contains(rectangleClient, point))
      {

         auto pitem = ::pointer < ::item >::adopt(new ::item(::e_element_text, -1));

         pitem->m_rectangleStored = rectangleClient;

         return pitem;

      }

      return ::pointer < ::item >::adopt(new ::item(::e_element_none, -1));

   }


   void combo_box::get_drop_down_arrow_polygon(std::vector < ::point_type < double > > & pointa)
   {

      get_drop_down_arrow(pointa);

   }


   void combo_box::_001OnDraw(::draw2d::graphics * pgraphics)
   {

      ::user::plain_edit::_001OnDraw(pgraphics);

      draw_combo(pgraphics);

   }


   void combo_box::draw_combo(::draw2d::graphics * pgraphics)
   {

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      ::rectangle_i32 r{};

      get_element_rectangle(r, ::e_element_drop_down);

      pgraphics->fill_rectangle({ (double) r.left, (double) r.top, (double) r.right, (double) r.bottom }, ::color::color{ 227, 227, 253, 255 });

      std::vector < ::point_type < double > > pointa;

      get_drop_down_arrow_polygon(pointa);

      pgraphics->set_solid_brush(::color::color{ 0, 0, 0, 210 });

      pgraphics->fill_polygon(pointa.data(), (long long) pointa.size());

   }


   void combo_box::draw_current_text(::draw2d::graphics * pgraphics)
   {

      ::string strText;

      if (m_bEditable)
      {

         strText = get_text();

      }
      else
      {

         auto pitemCurrent = current_item();

         get_item_text(::item::is_set(pitemCurrent) ? pitemCurrent->m_iItem : -1, strText);

      }

      pgraphics->set_solid_brush(::color::color{ 0, 0, 0, 255 });

      if (auto pfont = get_style_font(get_style_for_graphics(pgraphics), ::e_element_none, 0))
      {

         pgraphics->set(pfont.get());

      }

      ::rectangle_i32 r{};

      get_element_rectangle(r, ::e_element_text);

      ::rectangle_type < double > rectangleText{ (double) r.left, (double) r.top, (double) r.right, (double) r.bottom };

      pgraphics->draw_text(strText, rectangleText, (::enum_align) 0x11, (::enum_draw_text) 0);

   }


   void combo_box::on_set_keyboard_focus()
   {

      if (m_bEditable)
      {

         ::user::plain_edit::on_set_keyboard_focus();

      }

   }


   void combo_box::on_kill_keyboard_focus()
   {

      if (!m_plistbox || !(m_plistbox->m_eflag & e_flag_created))
      {

         return;

      }

      // The drop-down gives its list the focus; under load that comes later than the guard.
      if (m_plistbox->is_keyboard_focus_inside())
      {

         return;

      }

      if (combo_box_within(m_plistbox->m_timeShown, COMBO_BOX_FOCUS_LOSS_GUARD) || combo_box_within(m_plistbox->m_timeHidden, COMBO_BOX_FOCUS_LOSS_GUARD))
      {

         return;

      }

      post_close_to_list();

   }


   void combo_box::on_layout_content(::draw2d::graphics * pgraphics)
   {

      if (m_bEditable)
      {

         ::user::plain_edit::on_layout_content(pgraphics);

      }

   }


   void combo_box::on_reposition()
   {

      reposition_drop_down();

   }


   void combo_box::on_message_destroy(::message::message *)
   {

      if (m_plistbox)
      {

         m_plistbox->destroy_window();

      }

   }


   void combo_box::on_message_reposition(::message::message *)
   {

      reposition_drop_down();

   }


   void combo_box::on_message_show_window(::message::message * pmessage)
   {

      auto pshowwindow = dynamic_cast < ::message::show_window * >(pmessage);

      if (pshowwindow && !pshowwindow->m_bShow)
      {

         post_close_to_list();

      }

   }


   void combo_box::on_message_key_down(::message::message * pmessage)
   {

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      if (pkey && pkey->m_ekey == ::user::e_key_down && !is_drop_down_visible())
      {

         show_drop_down(true);

      }

   }


   void combo_box::on_message_key_up(::message::message *)
   {

   }


   void combo_box::on_message_mouse_move(::message::message * pmessage)
   {

      pmessage->previous();

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (!pmouse || !is_enabled_in_tree())
      {

         return;

      }

      if (m_bEditable && !(m_pitemHover && m_pitemHover->m_eelement == ::e_element_drop_down))
      {

         return;

      }

      set_mouse_cursor(pmouse, get_cursor_of_kind(::e_cursor_arrow));

      pmessage->m_bHandled = true;

   }


   void combo_box::on_message_left_button_down(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (!pmouse || !is_enabled_in_tree())
      {

         return;

      }

      auto pitem = hit_test_item(pmouse, COMBO_BOX_HIT_ZORDER);

      if (m_bEditable && !(pitem && pitem->m_eelement == ::e_element_drop_down))
      {

         return;

      }

      if (!toggle_drop_down())
      {

         set_keyboard_focus();

         set_active_window();

      }

      request_redraw();

      pmessage->m_bHandled = true;

   }


   void combo_box::on_message_left_button_up(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (!pmouse || !is_enabled_in_tree())
      {

         return;

      }

      if (!m_bEditable || (m_pitemHover && m_pitemHover->m_eelement == ::e_element_drop_down) || hit_test_item(pmouse, COMBO_BOX_HIT_ZORDER)->m_eelement == ::e_element_drop_down)
      {

         pmessage->m_bHandled = true;

      }

   }


   void combo_box::on_message_mouse_leave(::message::message *)
   {

      m_pitemHover.release();

      set_need_redraw({}, nullptr, {}, false);

   }


   long long combo_box::finalize()
   {

      if (m_plistbox)
      {

         m_plistbox->finalize();

         m_plistbox.release();

      }

      return ::user::plain_edit::finalize();

   }


} // namespace user
