#include "veru/user/interaction/interaction.h"

#include "veru/appearance/appearance.h"
#include "veru/message/command.h"
#include "veru/message/mouse.h"
#include "veru/sequence/extended_topic.h"
#include "veru/string/text_functions.h"
#include "veru/user/interaction/item.h"
#include "veru/user/interaction/item_base.h"
#include "veru/user/interaction/same_item.h"
#include "veru/user/interaction/user_item.h"
#include "veru/windowing/window.h"

#include <chrono>
#include <thread>


namespace user
{


   namespace
   {


      constexpr long long ID_TRACKED_ITEM_BUTTON_DOWN = 0x40000002;
      constexpr long long ID_ITEM_DOUBLE_CLICK = 0x40000003;
      constexpr long long ID_TRACKED_ITEM_MOUSE_MOVE = 0x40000004;
      constexpr long long ID_TRACKED_ITEM_BUTTON_UP = 0x40000005;
      constexpr long long ID_ITEM_CLICK = 0x40000006;
      constexpr long long ITEM_TOPIC_FLAG = 0x100000;
      constexpr unsigned int MESSAGE_CLICK = 0x8000001;
      constexpr unsigned int MESSAGE_MENU_BUTTON = 0x8820;
      constexpr int CLICK_ZORDER_FRONT = 1;
      constexpr int CLICK_ZORDER_BACK = 2;


      bool is_tracked_item(const ::item * pitem)
      {

         return ::is_set(pitem) && (pitem->m_eitemflag & ::e_item_flag_tracked);

      }


      // The element's listeners hear the item topic in the order they registered; the first one
      // that marks it handled ends the delivery.
      bool deliver_item_topic(::user::interaction * pinteraction, long long iTopic, ::item * pitem, ::message::mouse * pmouse)
      {

         auto ptopic = ::pointer < ::extended_topic >::initialize_new(pinteraction, new ::extended_topic(::atom(1, iTopic)));

         ptopic->m_pparticleElement = pinteraction;

         ptopic->m_pparticleA = pitem;

         ptopic->m_pparticleB = pmouse;

         ptopic->m_iTopicWord |= ITEM_TOPIC_FLAG;

         pinteraction->deliver_topic(ptopic, nullptr);

         return (ptopic->m_iTopicWord & 0xFF) != 0;

      }


      void clear_press(::windowing::window * pwindow)
      {

         if (::is_set(pwindow))
         {

            pwindow->m_puserinteractionLButtonDown.release();

         }

      }


      void record_press(::user::interaction * pinteraction, ::item * pitem)
      {

         auto pwindow = pinteraction->windowing_window();

         if (::is_set(pwindow))
         {

            pwindow->m_puserinteractionLButtonDown = pinteraction;

            pwindow->m_pitemLButtonDown = pitem;

         }

      }


      bool is_press_of(::windowing::window * pwindow, ::user::interaction * pinteraction)
      {

         return ::is_set(pwindow) && pwindow->m_puserinteractionLButtonDown.m_p == pinteraction && pwindow->m_pitemLButtonDown;

      }


   } // namespace


   bool interaction::on_click_generation(::item * pitem, ::message::mouse * pmouse)
   {

      if (::pointer < ::appearance::appearance > pappearance = input_appearance(); pappearance && pappearance->consumes_click())
      {

         return true;

      }

      if (m_callbackOnClick.is_set())
      {

         trace_information_format("interaction::on_click_generation m_callbackOnClick present");

         if (m_callbackOnClick(this, pitem, pmouse))
         {

            trace_information_format("interaction::on_click_generation m_callbackOnClick return true");

            return true;

         }

      }

      auto pmessageClick = ::pointer < ::message::message >::adopt(new ::message::message());

      pmessageClick->m_emessage = (::enum_message) MESSAGE_CLICK;

      pmessageClick->m_pchannelRouting = this;

      ::channel::route_message(pmessageClick);

      if (pmessageClick->m_bHandled)
      {

         trace_information_format("interaction::on_click_generation e_message_click returned true");

         return true;

      }

      trace_information_format("interaction::on_click_generation going to call on_click");

      return on_click(pitem, pmouse);

   }


   bool interaction::on_click(::item * pitem, ::message::mouse *)
   {

      if (::is_null(pitem))
      {

         return false;

      }

      switch ((long long) pitem->m_eelement)
      {
      case 0x4000002d:
      case 0x4000002e:
         on_close_button();
         return true;
      case 0x40000037:
      case 0x40000038:
         post_message((::enum_message) MESSAGE_MENU_BUTTON, 0, 0);
         return true;
      case 0x4000003b:
      case 0x4000003c:
         on_maximize_button();
         return true;
      case 0x4000003d:
      case 0x4000003e:
         on_minimize_button();
         return true;
      default:
         return false;
      }

   }


   void interaction::on_close_button()
   {

      post_message(::e_message_close, 0, 0);

   }


   void interaction::on_minimize_button()
   {

      display(::e_display_iconic);

   }


   void interaction::item_click_step(::item * pitem, ::message::mouse * pmouse, long long iTopic)
   {

      const bool bGenerated = on_click_generation(pitem, pmouse);

      pmouse->m_bHandled = bGenerated;

      trace_information_format("interaction::on_message_left_button_up on_click_generation ret=%d", (int) bGenerated);

      if (bGenerated)
      {

         pmouse->m_lresult = 1;

         return;

      }

      const ::atom atomCommand = ::is_empty(pitem->m_id) ? m_id : pitem->m_id;

      if (!m_particleaListener.is_empty())
      {

         pmouse->m_bHandled = deliver_item_topic(this, iTopic, pitem, pmouse);

      }

      if (!pmouse->m_bHandled)
      {

         auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command(atomCommand, this));

         pcommand->m_pchannelRouting = this;

         on_channel_route(pcommand);

         trace_information_format("interaction::on_message_left_button_up route_cmd_msg=%d", (int) pcommand->m_bHandled);

         pmouse->m_bHandled = pcommand->m_bHandled;

      }

      if (pmouse->m_bHandled)
      {

         pmouse->m_lresult = 1;

      }

   }


   void interaction::take_item_press(::item * pitem, ::message::mouse * pmouse)
   {

      record_press(this, pitem);

      set_mouse_capture();

      track_mouse_hover();

      if (m_bClickMessages)
      {

         pmouse->m_bHandled = true;

      }

   }


   bool interaction::on_left_button_down_items(::message::mouse * pmouse)
   {

      auto pitem = update_hover(pmouse, CLICK_ZORDER_BACK);

      if (drag_on_button_down(pitem))
      {

         return true;

      }

      if (pmouse->m_bHandled)
      {

         trace_information_format("interaction::on_message_left_button_down m_bRet = true");

      }

      if (!m_bClickMessages && !m_bMouseMoveMessages)
      {

         return false;

      }

      if (!::item::is_set(pitem))
      {

         trace_information_format("!::is_item_set(pitemLButtonDown)");

         return false;

      }

      trace_information_format("::is_item_set(pitemLButtonDown)");

      take_item_press(pitem, pmouse);

      return false;

   }


   bool interaction::on_left_button_up_items(::message::mouse * pmouse)
   {

      auto pwindow = windowing_window();

      if (is_press_of(pwindow, this) && is_tracked_item(pwindow->m_pitemLButtonDown))
      {

         defer_release_mouse_capture();

         ::pointer < ::item > pitemPressed = pwindow->m_pitemLButtonDown;

         deliver_item_topic(this, ID_TRACKED_ITEM_BUTTON_UP, pitemPressed, pmouse);

         pmouse->m_bHandled = true;

         pwindow->m_puserinteractionLButtonDown.release();

         pwindow->m_pitemLButtonDown.release();

         return true;

      }

      if (!m_bClickMessages && !m_bMouseMoveMessages)
      {

         return false;

      }

      if (defer_release_mouse_capture())
      {

         trace_information_format("interaction::on_message_left_button_up had mouse capture, released : %s", type_name());

      }
      else
      {

         trace_information_format("interaction::on_message_left_button_up hadn't mouse capture, not releasing : %s", type_name());

      }

      if (m_bClickMessages && ::is_set(pwindow) && pwindow->m_pitemLButtonDown)
      {

         ::pointer < ::item > pitemPressed = pwindow->m_pitemLButtonDown;

         const int iZorder = get_item_base(pitemPressed)->m_puseritem->m_iKind;

         auto pitemHover = update_hover(pmouse, iZorder);

         if (pwindow->m_puserinteractionLButtonDown.m_p == this && ::is_same_item(pitemPressed, pitemHover))
         {

            item_click_step(pitemPressed, pmouse, ID_ITEM_CLICK);

         }

      }

      clear_press(pwindow);

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(false);

      return false;

   }


   bool interaction::on_mouse_move_tracked(::message::mouse * pmouse)
   {

      auto pwindow = windowing_window();

      if (!is_press_of(pwindow, this) || !is_tracked_item(pwindow->m_pitemLButtonDown))
      {

         return false;

      }

      ::pointer < ::item > pitemPressed = pwindow->m_pitemLButtonDown;

      deliver_item_topic(this, ID_TRACKED_ITEM_MOUSE_MOVE, pitemPressed, pmouse);

      pmouse->m_bHandled = true;

      return true;

   }


   void interaction::on_mouse_move_hover(::message::mouse * pmouse)
   {

      if (!m_bMouseMoveMessages)
      {

         return;

      }

      // With the parent forms bound the front pass already ran on the way down.
      if (!m_bParentMouseMessages)
      {

         auto pitem = update_hover(pmouse, CLICK_ZORDER_FRONT);

         if (::item::is_set(pitem))
         {

            return;

         }

      }

      update_hover(pmouse, CLICK_ZORDER_BACK);

   }


   void interaction::on_message_left_button_double_click_handler(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (::is_null(pmouse))
      {

         return;

      }

      trace_information_format("interaction::on_message_left_button_double_click : %s", type_name());

      if (!is_enabled_in_tree())
      {

         return;

      }

      pmessage->previous();

      if (pmessage->m_bHandled)
      {

         return;

      }

      defer_release_mouse_capture();

      auto pitem = hit_test_item(pmouse, CLICK_ZORDER_FRONT);

      if (::item::is_set(pitem))
      {

         if (pitem->m_eitemflag & ::e_item_flag_double_click_as_click)
         {

            post_double_click_as_click(pmouse);

            pmessage->m_bHandled = true;

            return;

         }

         if (pitem->m_eitemflag & ::e_item_flag_ignore_double_click)
         {

            pmessage->m_bHandled = true;

            return;

         }

      }

      auto pwindow = windowing_window();

      if (is_press_of(pwindow, this) && ::is_same_item(pwindow->m_pitemLButtonDown, pitem))
      {

         ::pointer < ::item > pitemPressed = pwindow->m_pitemLButtonDown;

         item_click_step(pitemPressed, pmouse, ID_ITEM_DOUBLE_CLICK);

      }

      clear_press(pwindow);

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(false);

      if (::pointer < ::appearance::appearance > pappearance = input_appearance(); pappearance && pappearance->on_button_down(::appearance::e_button_kind_left, mouse_client_point(pmouse), pmouse->m_iKeyState, true))
      {

         pmessage->m_bHandled = true;

      }

   }


   void interaction::post_double_click_as_click(::message::mouse * pmouse)
   {

      auto puserinteractionHost = get_host_or_self();

      if (::is_null(puserinteractionHost))
      {

         return;

      }

      // Release, press, release: the second pair after the shortest pause.
      for (auto emessage : { ::e_message_left_button_up, ::e_message_left_button_down, ::e_message_left_button_up })
      {

         auto pcopy = ::pointer < ::message::mouse >::adopt(new ::message::mouse());

         *pcopy = *pmouse;

         pcopy->m_emessage = emessage;

         pcopy->m_wparam = pmouse->m_wparam;

         pcopy->m_lparam = pmouse->m_lparam;

         puserinteractionHost->post_message(pcopy);

         if (emessage == ::e_message_left_button_down)
         {

            std::this_thread::sleep_for(std::chrono::milliseconds(1));

         }

      }

   }


   void interaction::on_message_parent_left_button_down_handler(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (::is_null(pmouse))
      {

         return;

      }

      trace_information_format("interaction::on_message_parent_left_button_down : %s", type_name());

      if (!is_enabled_in_tree())
      {

         return;

      }

      auto pitem = update_hover(pmouse, CLICK_ZORDER_FRONT);

      if (drag_on_button_down(pitem))
      {

         pmessage->m_bHandled = true;

         return;

      }

      if (pmessage->m_bHandled)
      {

         return;

      }

      if (is_tracked_item(pitem))
      {

         record_press(this, pitem);

         deliver_item_topic(this, ID_TRACKED_ITEM_BUTTON_DOWN, pitem, pmouse);

         set_mouse_capture();

         track_mouse_hover();

         pmessage->m_bHandled = true;

         return;

      }

      if ((m_bClickMessages || m_bMouseMoveMessages) && ::item::is_set(pitem))
      {

         trace_information_format("interaction::on_message_parent_left_button_down pitemLButtonDown set : %s", type_name());

         take_item_press(pitem, pmouse);

      }

   }


   void interaction::on_message_parent_left_button_up_handler(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (::is_null(pmouse))
      {

         return;

      }

      trace_information_format("interaction::on_message_parent_left_button_up : %s", type_name());

      if (is_enabled_in_tree() && drag_on_button_up(pmouse))
      {

         pmessage->m_bHandled = true;

      }

   }


   void interaction::on_message_parent_mouse_move_handler(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (::is_null(pmouse) || !is_enabled_in_tree())
      {

         return;

      }

      if (drag_on_mouse_move(pmouse))
      {

         pmessage->m_bHandled = true;

         return;

      }

      if (::item::is_set(update_hover(pmouse, CLICK_ZORDER_FRONT)))
      {

         pmessage->m_bHandled = true;

      }

   }


} // namespace user
