#include "veru/user/interaction/interaction.h"

#include "veru/platform/application.h"
#include "veru/windowing/window.h"


namespace user
{


   bool interaction::takes_focus_on_click()
   {

      return m_iKeyboardMoveMode != 0;

   }


   void interaction::on_left_button_down_focus(::message::mouse *)
   {

      if (takes_focus_on_click())
      {

         set_keyboard_focus();

         if (m_pcontext)
         {

            m_pcontext->on_element_press_focus(this);

         }

         return;

      }

      if (has_keyboard_focus())
      {

         windowing_window()->set_keyboard_focus(nullptr);

      }

   }


} // namespace user
