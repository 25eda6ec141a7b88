#include "veru/user/interaction/interaction.h"

#include "veru/appearance/appearance.h"
#include "veru/exception/exception.h"
#include "veru/message/command.h"
#include "veru/payload/numeric_narrowing.h"
#include "veru/message/key.h"
#include "veru/platform/session.h"
#include "veru/platform/system.h"
#include "veru/text/utf8_code_point_walk.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/input/key_state.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing_service.h"

#include <algorithm>


namespace user
{


   namespace
   {


      constexpr int KEYBOARD_STEP = 10;


      // A step past the ends of the integers stops there.
      int stepped(int i, int iStep)
      {

         return ::saturated_number < int >((long long) i + iStep);

      }

      constexpr long long KEY_CLOSE_WITH_ALT = 80;


      bool is_keyboard_message_id(::enum_message emessage)
      {

         switch ((unsigned int) emessage)
         {
         case 0x100: case 0x101: case 0x102: case 0x104: case 0x105: case 0x106:
         case 0x10D: case 0x10E: case 0x10F:
         case 0x281: case 0x282: case 0x284: case 0x285: case 0x286: case 0x290: case 0x291:
         case 0x51:
         case ::e_message_text_composition:
            return true;
         default:
            return false;
         }

      }


      // The mouse button a press or release message names, with whether it is a press.
      bool mouse_button_of(::enum_message emessage, ::user::enum_key & ekey, bool & bPressed)
      {

         switch ((unsigned int) emessage)
         {
         case 0x201: ekey = ::user::e_key_left_button; bPressed = true; return true;
         case 0x202: ekey = ::user::e_key_left_button; bPressed = false; return true;
         case 0x204: ekey = ::user::e_key_right_button; bPressed = true; return true;
         case 0x205: ekey = ::user::e_key_right_button; bPressed = false; return true;
         case 0x207: ekey = ::user::e_key_middle_button; bPressed = true; return true;
         case 0x208: ekey = ::user::e_key_middle_button; bPressed = false; return true;
         default: return false;
         }

      }


      bool is_shift_or_control(::user::enum_key ekey)
      {

         switch (ekey)
         {
         case ::user::e_key_left_shift:
         case ::user::e_key_right_shift:
         case ::user::e_key_shift:
         case ::user::e_key_left_control:
         case ::user::e_key_right_control:
         case ::user::e_key_control:
            return true;
         default:
            return false;
         }

      }


      ::point_i32 keyboard_step_of(::user::enum_key ekey)
      {

         switch (ekey)
         {
         case ::user::e_key_right: return { KEYBOARD_STEP, 0 };
         case ::user::e_key_down: return { 0, KEYBOARD_STEP };
         case ::user::e_key_left: return { -KEYBOARD_STEP, 0 };
         case ::user::e_key_up: return { 0, -KEYBOARD_STEP };
         default: return { 0, 0 };
         }

      }


   } // namespace


   ::user::key_state * interaction::get_key_state()
   {

      auto psystem = ::platform::current_system();

      if (::is_null(psystem))
      {

         return nullptr;

      }

      return dynamic_cast < ::user::key_state * >(psystem->session(0));

   }


   bool interaction::pre_message_handler(::message::message * pmessage, bool & bKeyboardMessage, ::message::key * & pkey)
   {

      bKeyboardMessage = false;

      pkey = nullptr;

      ::user::enum_key ekeyButton = ::user::e_key_none;

      bool bPressed = false;

      try
      {

         if (mouse_button_of(pmessage->m_emessage, ekeyButton, bPressed))
         {

            if (auto pkeystate = get_key_state())
            {

               pkeystate->set_key_pressed(ekeyButton, bPressed);

            }

         }
         else if (is_keyboard_message_id(pmessage->m_emessage))
         {

            bKeyboardMessage = true;

            if (pmessage->m_emessage == ::e_message_key_down)
            {

               trace_information_format("e_message_key_down");

            }

            pkey = dynamic_cast < ::message::key * >(pmessage);

            if (::is_set(pkey))
            {

               if (auto pwindowing = ::windowing::system_windowing())
               {

                  auto pwindow = windowing_window();

                  pwindowing->translate_key_message(pkey, ::is_set(pwindow) ? pwindow->native_handle() : nullptr, pwindow, pmessage->m_emessage, pmessage->m_wparam, pmessage->m_lparam);

               }

               const auto emessage = pmessage->m_emessage;

               auto pkeystate = get_key_state();

               if (::is_set(pkeystate) && (emessage == ::e_message_key_down || emessage == ::e_message_sys_key_down))
               {

                  pkeystate->set_key_pressed(pkey->m_ekey, true);

               }
               else if (::is_set(pkeystate) && (emessage == ::e_message_key_up || emessage == ::e_message_sys_key_up))
               {

                  pkeystate->set_key_pressed(pkey->m_ekey, false);

               }

            }

         }

      }
      catch (...)
      {

         // The key state is a record for later questions; the message goes on without it.

      }

      pre_translate_hook(pmessage);

      return pmessage->m_bHandled;

   }


   bool interaction::keyboard_move_size_step(::message::message * pmessage, ::message::key * pkey)
   {

      if (m_iKeyboardMoveMode != 1 && m_iKeyboardMoveMode != 2)
      {

         return false;

      }

      if (pkey->m_ekey == ::user::e_key_escape)
      {

         m_iKeyboardMoveMode = 0;

         m_iKeyboardSizeEdgeX = 0;

         m_iKeyboardSizeEdgeY = 0;

         static_cast < ::user::element * >(this)->set_cursor(::e_cursor_arrow);

         return false;

      }

      const auto step = keyboard_step_of(pkey->m_ekey);

      if (step.x == 0 && step.y == 0)
      {

         return false;

      }

      if (m_iKeyboardMoveMode == 1)
      {

         auto point = get_position(::user::e_layout_design);

         point.x = stepped(point.x, step.x);

         point.y = stepped(point.y, step.y);

         set_position(point, ::user::e_layout_sketch, nullptr);

         set_need_layout(true);

         post_redraw(true);

         pmessage->m_bHandled = true;

         return true;

      }

      if (m_iKeyboardSizeEdgeX == 0 && step.x != 0)
      {

         m_iKeyboardSizeEdgeX = step.x;

         m_iKeyboardSizeEdgeY = 0;

      }
      else if (m_iKeyboardSizeEdgeY == 0 && step.y != 0)
      {

         m_iKeyboardSizeEdgeY = step.y;

         m_iKeyboardSizeEdgeX = 0;

      }

      auto rectangle = get_rectangle(::user::e_layout_design);

      if (m_iKeyboardSizeEdgeX > 0)
      {

         rectangle.right = stepped(rectangle.right, step.x);

      }
      else if (m_iKeyboardSizeEdgeX < 0)
      {

         rectangle.left = stepped(rectangle.left, step.x);

      }
      else if (m_iKeyboardSizeEdgeY > 0)
      {

         rectangle.bottom = stepped(rectangle.bottom, step.y);

      }
      else if (m_iKeyboardSizeEdgeY < 0)
      {

         rectangle.top = stepped(rectangle.top, step.y);

      }
      else
      {

         pmessage->m_bHandled = true;

         return true;

      }

      place(rectangle, ::user::e_layout_sketch, nullptr);

      set_layout_pending();

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

      pmessage->m_bHandled = true;

      return true;

   }


   void interaction::on_message_key_down_handler(::message::message * pmessage)
   {

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      if (::is_null(pkey))
      {

         return;

      }

      keyboard_move_size_step(pmessage, pkey);

      if (!m_bEditDeleteCommand && !m_bKeyboardMessages)
      {

         return;

      }

      if (::is_null(get_parent()) && (long long) pkey->m_ekey == KEY_CLOSE_WITH_ALT)
      {

         auto pkeystate = get_key_state();

         if (::is_set(pkeystate) && pkeystate->is_key_pressed(::user::e_key_alt))
         {

            post_message(::e_message_close, 0, 0);

            pmessage->m_bHandled = true;

            return;

         }

      }

      if (::pointer < ::appearance::appearance > pappearance = input_appearance(); pappearance && pappearance->on_key_down((long long) pkey->m_ekey, (long long) pmessage->m_wparam, 0, pkey->m_strText))
      {

         pmessage->m_bHandled = true;

         return;

      }

      if (m_bEditDeleteCommand && pkey->m_ekey == ::user::e_key_delete)
      {

         auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command("edit_delete", this));

         on_channel_route(pcommand);

         pmessage->m_bHandled = pcommand->m_bHandled;

         return;

      }

      if (m_bKeyboardMessages && is_shift_or_control(pkey->m_ekey))
      {

         pmessage->m_bHandled = true;

      }

   }


   void interaction::on_message_key_up_handler(::message::message * pmessage)
   {

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      if (::pointer < ::appearance::appearance > pappearance = input_appearance(); pappearance && ::is_set(pkey) && pappearance->on_key_up((long long) pkey->m_ekey, (long long) pmessage->m_wparam, 0))
      {

         pmessage->m_bHandled = true;

         return;

      }

      if ((!m_bEditDeleteCommand && !m_bKeyboardMessages) || ::is_null(pkey))
      {

         return;

      }

      if (m_bEditDeleteCommand && pkey->m_ekey == ::user::e_key_delete)
      {

         pmessage->m_bHandled = true;

         return;

      }

      if (m_bKeyboardMessages && is_shift_or_control(pkey->m_ekey))
      {

         pmessage->m_bHandled = true;

      }

   }


   void interaction::on_message_character_handler(::message::message * pmessage)
   {

      ::pointer < ::appearance::appearance > pappearance = input_appearance();

      if (!pappearance)
      {

         return;

      }

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      // The key's text is the typed character when it has one; the character code stands in
      // only for an empty text, so that one key stroke types one character.
      if (::is_null(pkey) || pkey->m_strText.is_empty())
      {

         if (pmessage->m_wparam != 0)
         {

            pappearance->on_character((unsigned int) pmessage->m_wparam);

         }

         pmessage->m_bHandled = true;

         return;

      }

      const char * psz = pkey->m_strText.c_str();

      const int iMissing = utf8_walk_code_points(psz, psz + pkey->m_strText.length(), [pappearance](unsigned int uCodePoint)
      {

         pappearance->on_character(uCodePoint);

      });

      if (iMissing != 0)
      {

         throw ::exception(::error_failed, utf8_premature_end_text(iMissing));

      }

      pmessage->m_bHandled = true;

   }


   void interaction::on_text_composition_done()
   {

   }


   void interaction::get_text_composition_area(::rectangle_i32 &)
   {

   }


   void interaction::on_text_composition(const ::string & strText)
   {

      const char * psz = strText.c_str();

      // The client is asked for again at every character: typing may take it away, so each
      // call holds the client it types into until it returns.
      const int iMissing = utf8_walk_code_points(psz, psz + strText.length(), [this](unsigned int uCodePoint)
      {

         ::pointer < ::appearance::appearance > pappearance = m_pappearance;

         if (pappearance)
         {

            pappearance->on_character(uCodePoint);

         }

      });

      if (iMissing != 0)
      {

         trace_warning_format("%s", utf8_premature_end_text(iMissing).c_str());

      }

   }


} // namespace user
