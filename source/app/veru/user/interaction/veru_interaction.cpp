#include "veru/user/interaction/veru_interaction.h"

#include "veru/exception/throw_exception.h"
#include "veru/factory/construct.h"
#include "veru/handler/topic.h"
#include "veru/user/input/mouse.h"
#include "veru/micro/elemental.h"
#include "veru/platform/application.h"
#include "veru/text/string_stream.h"
#include "veru/timer/timer_array.h"
#include "veru/user/interaction/drag.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/frame/system_command.h"
#include "veru/windowing/veru_window.h"
#include "veru/windowing/windowing.h"



namespace veru
{


   namespace user
   {


      interaction::interaction()
      {

         // Every interaction can be moved by dragging its client area.
         auto pitemClient = find_or_create_item(::e_element_client);

         add_drag(pitemClient, 2);

      }


      interaction::~interaction()
      {

         m_ptimera.release();

         m_pinteractionaChildDestroying.release();

         m_pinteractionaChild.release();

         m_pinteractionOwner.release();

         m_pinteractionParent.release();

         m_pwindow.release();

      }


      void interaction::create()
      {

         create_veru_windowing_window();

         if (m_pwindow)
         {

            m_pwindow->m_puserinteraction = this;

         }

      }


      void interaction::create_veru_windowing_window()
      {

         ::factory::__øconstruct(this, ::factory::process_factory(), m_pwindow);

      }


      void interaction::set_veru_windowing_window(::veru::windowing::window * pwindow)
      {

         m_pwindow = pwindow;

         if (m_pwindow)
         {

            m_pwindow->m_puserinteraction = this;

         }

      }


      void interaction::take_children_for_destruction()
      {

         if (m_pinteractionaChild.m_p != m_pinteractionaChildDestroying.m_p)
         {

            m_pinteractionaChildDestroying = m_pinteractionaChild;

            m_pinteractionaChild.release();

         }

         if (!m_pinteractionaChildDestroying)
         {

            return;

         }

         for (auto & pinteractionChild : *m_pinteractionaChildDestroying)
         {

            if (pinteractionChild)
            {

               pinteractionChild->take_children_for_destruction();

            }

         }

      }


      bool interaction::set_timer(unsigned long long uTimer, const ::veru::time & timePeriod, const ::function < void() > & procedure, bool bPeriodic)
      {

         if (!m_ptimera)
         {

            auto ptimera = ::pointer < ::veru::timer_array >::adopt(new ::veru::timer_array());

            ptimera->initialize(this);

            ptimera->m_pcallbackOwner = static_cast < ::timer_callback * >(this);

            m_ptimera = ptimera;

         }

         return m_ptimera->set_timer(this, uTimer, timePeriod, procedure, bPeriodic);

      }


      void interaction::kill_timer(unsigned long long uTimer)
      {

         if (m_ptimera)
         {

            m_ptimera->kill_timer(uTimer);

         }

      }


      void interaction::draw(::nano::graphics::device * pdevice)
      {

      }


      ::point_i32 interaction::get_window_position()
      {

         ::rectangle_i32 rectangle;

         get_window_rectangle(rectangle);

         return rectangle.top_left();

      }


      ::veru::user::interaction * interaction::child_at_mouse(::user::mouse * pmouse, int iHitKind)
      {

         auto pinteractionChild = child_at(pmouse->m_pointClient + window_to_element_offset(), iHitKind);

         if (::is_null(pinteractionChild))
         {

            return nullptr;

         }

         auto pinteractionInner = pinteractionChild->child_at_mouse(pmouse, iHitKind);

         return ::is_set(pinteractionInner) ? pinteractionInner : pinteractionChild;

      }


      ::veru::user::interaction * interaction::child_at(const ::point_i32 & point, int iHitKind)
      {

         if (!m_pinteractionaChild)
         {

            return nullptr;

         }

         for (auto iChild = m_pinteractionaChild->get_count() - 1; iChild >= 0; iChild--)
         {

            auto pelemental = dynamic_cast < ::micro::elemental * >(m_pinteractionaChild->element_at(iChild).m_p);

            if (::is_null(pelemental))
            {

               continue;

            }

            auto & rectangle = pelemental->m_rectangle;

            if (point.x >= rectangle.left && point.x <= rectangle.right && point.y >= rectangle.top && point.y <= rectangle.bottom)
            {

               return pelemental;

            }

         }

         return nullptr;

      }


      ::rectangle_i32 interaction::get_client_rectangle()
      {

         ::rectangle_i32 rectangle;

         get_window_rectangle(rectangle);

         return rectangle.at_origin();

      }


      bool interaction::is_focusable()
      {

         return false;

      }


      bool interaction::is_thread_host()
      {

         ::pointer < ::veru::windowing::window > pwindow(veru_windowing_window());

         while (pwindow)
         {

            if (pwindow->get_host_window_of_thread() == static_cast < ::user::element * >(this))
            {

               return true;

            }

            if (!pwindow->m_puserinteraction || !pwindow->m_puserinteraction->m_pinteractionOwner)
            {

               return false;

            }

            pwindow = pwindow->m_puserinteraction->m_pinteractionOwner->veru_windowing_window();

         }

         return false;

      }


      void interaction::on_mouse_enter(::message::message * pmessage)
      {

         m_uFlags |= e_flag_hover;

         redraw();

      }


      void interaction::on_mouse_leave(::message::message * pmessage)
      {

         m_uFlags &= ~(unsigned int) e_flag_hover;

         redraw();

      }


      bool interaction::uses_host_window()
      {

         if (m_uFlags & e_flag_hosted)
         {

            return true;

         }

         auto pwindowHost = windowing_host_window();

         return ::is_set(pwindowHost) && pwindowHost != m_pwindow.m_p;

      }


      ::veru::user::interaction * interaction::get_parent_interaction()
      {

         return m_pinteractionParent.m_p;

      }


      void interaction::defer_show_window()
      {

      }


      ::point_i32 interaction::window_to_element_offset()
      {

         return -element_to_window_offset();

      }


      ::point_i32 interaction::element_to_window_offset()
      {

         return {};

      }


      ::point_i32 interaction::host_to_element_offset()
      {

         return -element_to_window_offset();

      }


      ::point_i32 interaction::get_window_screen_position()
      {

         // A windowing of kind 5 gives its windows no screen position.
         auto pwindowing = ::veru::windowing::system_windowing_if_any();

         if (::is_set(pwindowing) && pwindowing->windowing_kind() == 5)
         {

            return {};

         }

         return get_window_position();

      }


      bool interaction::is_message_window()
      {

         return false;

      }


      void interaction::on_close_button()
      {

         window_close();

      }


      void interaction::on_minimize_button()
      {

         window_minimize();

      }


      void interaction::on_maximize_button()
      {

         window_maximize();

      }


      ::pointer < ::operating_system::a_system_menu > interaction::create_system_menu(bool)
      {

         return {};

      }


      void interaction::create_window()
      {

         if (::is_set(windowing_host_window()))
         {

            return;

         }

         auto pwindow = veru_windowing_window();

         if (::is_set(pwindow))
         {

            pwindow->create_window();

         }

      }


      ::veru::user::interaction * interaction::veru_user_interaction()
      {

         return this;

      }


      ::veru::windowing::window * interaction::veru_windowing_window()
      {

         if (m_pwindow)
         {

            return m_pwindow;

         }

         if (m_pinteractionParent)
         {

            return m_pinteractionParent->veru_windowing_window();

         }

         auto pwindowHost = windowing_host_window();

         if (::is_set(pwindowHost))
         {

            return pwindowHost;

         }

         if (!uses_host_window())
         {

            create();

         }

         return m_pwindow;

      }


      bool interaction::is_window_zoomed()
      {

         return m_pwindow && m_pwindow->is_window_zoomed();

      }


      void interaction::handle_system_command(const char * pszCommand, ::user::activation_token * pactivationtoken)
      {

         switch (::user::system_command_of(pszCommand))
         {
         case ::user::e_system_command_minimize:
            window_minimize();
            return;
         case ::user::e_system_command_maximize:
            window_maximize();
            return;
         case ::user::e_system_command_restore:
            // The token is not handed on: a restore is no new activation.
            display(::e_display_normal, nullptr);
            return;
         case ::user::e_system_command_about_box:
            if (::is_set(m_pcontext))
            {
               m_pcontext->show_about_box(pactivationtoken);
            }
            return;
         case ::user::e_system_command_close:
            window_close();
            return;
         default:
            return;
         }

      }


      void interaction::set_mouse_capture()
      {

         auto pwindow = veru_windowing_window();

         if (::is_null(pwindow))
         {

            return;

         }

         pwindow->m_puserinteractionCapture = this;

         pwindow->set_mouse_capture();

      }


      bool interaction::windowing_query()
      {

         auto pwindow = veru_windowing_window();

         if (::is_null(pwindow))
         {

            ::throw_plain_exception();

         }

         return pwindow->windowing_query();

      }


      bool interaction::has_mouse_capture()
      {

         auto pwindow = veru_windowing_window();

         return ::is_set(pwindow) && pwindow->has_mouse_capture() && pwindow->m_puserinteractionCapture.m_p == this;

      }


      void interaction::release_mouse_capture()
      {

         auto pwindow = veru_windowing_window();

         if (::is_null(pwindow) || pwindow->m_puserinteractionCapture.m_p != this)
         {

            return;

         }

         pwindow->m_puserinteractionCapture.release();

         pwindow->release_mouse_capture();

      }


      void interaction::destroy_window()
      {

         if (m_pwindow)
         {

            m_pwindow->destroy_window();

         }

         auto pinteractionaChild = m_pinteractionaChild;

         m_pinteractionaChild.release();

         if (pinteractionaChild)
         {

            auto interactionaChild = *pinteractionaChild;

            for (auto & pinteractionChild : interactionaChild)
            {

               if (!pinteractionChild)
               {

                  continue;

               }

               try
               {

                  pinteractionChild->destroy_window();

               }
               catch (...)
               {

               }

               pinteractionChild.release();

            }

         }

         if (m_pinteractionParent && m_pinteractionParent->m_pinteractionaChild)
         {

            m_pinteractionParent->m_pinteractionaChild->erase(this);

         }

      }


      bool interaction::has_window()
      {

         return m_pwindow.is_set();

      }


      void interaction::set_position(const ::point_i32 & point)
      {

         auto pwindow = veru_windowing_window();

         if (::is_set(pwindow))
         {

            pwindow->set_position(point);

         }

      }


      void interaction::redraw()
      {

         if (m_pwindow)
         {

            m_pwindow->redraw();

         }

      }


      void interaction::get_window_rectangle(::rectangle_i32 & rectangle)
      {

         if (!m_pwindow)
         {

            rectangle = {};

            return;

         }

         m_pwindow->get_window_rectangle(rectangle);

      }


      void interaction::set_keyboard_focus()
      {

         auto pwindow = veru_windowing_window();

         if (::is_null(pwindow))
         {

            return;

         }

         pwindow->m_puserinteractionKeyboardFocus = this;

         pwindow->redraw();

      }


      ::string_stream & interaction::describe(::string_stream & stream)
      {

         ::string strType(type_name());

         stream << strType;

         if (m_id.m_etype == ::e_atom_null || m_id.m_etype == ::e_atom_empty)
         {

            stream << "  ";

            return stream;

         }

         ::string strId;

         m_id.format_text(strId);

         if (!strId.is_empty() && strId != strType)
         {

            stream << "=" << strId;

         }

         stream << "  ";

         return stream;

      }


      void interaction::drag_set_mouse_capture()
      {

         set_mouse_capture();

      }


      bool interaction::drag_start(::point_i32 & point, ::user::mouse * pmouse, ::item * pitem)
      {

         if (::is_null(pitem) || pitem->m_eelement != ::e_element_client)
         {

            return false;

         }

         point = get_window_position();

         return true;

      }


      ::point_i32 & interaction::drag_cursor_position(::point_i32 & point, ::item * pitem, const ::point_i32 & pointMessage)
      {

         point = pointMessage;

         return point;

      }


      bool interaction::drag_shift(::item * pitem, ::user::mouse * pmouse)
      {

         if (::is_null(pitem) || pitem->m_eelement != ::e_element_client)
         {

            return false;

         }

         ::point_i32 point;

         set_position(drag_point(point, pitem, pmouse));

         return true;

      }


      bool interaction::drag_hover(::item * pitem)
      {

         if (::is_null(pitem))
         {

            return false;

         }

         if (pitem->m_eelement == ::e_element_client)
         {

            set_cursor(::e_cursor_hand);

            return true;

         }

         if (pitem->m_eelement == ::e_element_resize)
         {

            set_cursor(::e_cursor_size_bottom_right);

            return true;

         }

         return false;

      }


      void interaction::drag_release_mouse_capture(::user::mouse * pmouse)
      {

         release_mouse_capture();

      }


      void interaction::drag_set_cursor(::item * pitem, ::user::mouse * pmouse)
      {

         auto pdrag = find_drag(pitem);

         if (::is_set(pdrag))
         {

            set_cursor(pdrag->m_ecursor);

         }

      }


      void interaction::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
      {

         constexpr long long iaRedrawTopic[] = { 0x10008C, 0x100097, 0x100098 };

         if (::is_null(ptopic) || !ptopic->m_atom.is_integer())
         {

            return;

         }

         for (auto iTopic : iaRedrawTopic)
         {

            if (ptopic->m_atom.m_iId == iTopic)
            {

               redraw();

               return;

            }

         }

      }


      void interaction::post_to_self_b(const ::function < void() > & procedure)
      {

         auto pwindow = m_pwindow ? m_pwindow.m_p : veru_windowing_window();

         if (::is_null(pwindow))
         {

            ::particle::post_to_self_b(procedure);

            return;

         }

         pwindow->_main_post(procedure);

      }


      long long interaction::finalize()
      {

         ::user::element::finalize();

         ::user::drag_client::finalize();

         // The array stays; its destroy step stops the timers and lets go of this interaction.
         if (m_ptimera)
         {

            m_ptimera->finalize();

         }

         set_flag(::e_flag_finalized);

         m_pinteractionParent.release();

         m_pinteractionOwner.release();

         m_pinteractionaChild.release();

         m_pwindow.release();

         return ::e_flag_finalized;

      }


      ::veru::windowing::window * interaction::windowing_host_window()
      {

         auto pwindowing = ::veru::windowing::system_windowing_if_any();

         return ::is_set(pwindowing) ? pwindowing->get_host_window() : nullptr;

      }


   } // namespace user


} // namespace veru
