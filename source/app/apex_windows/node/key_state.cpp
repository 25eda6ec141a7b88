#include "apex_windows/node/key_state.h"

#include "veru/function/function.h"
#include "veru/user/input/enum_key.h"

#include <windows.h>

#include <initializer_list>


namespace apex_windows
{


   namespace
   {


      struct key_virtual_keys
      {

         long long m_iKey;
         int m_iaVirtualKey[3];

      };


      // Space is VK_SPACE: the key code 43 is space in the framework's key table.
      constexpr key_virtual_keys KEY_VIRTUAL_KEYS[] =
      {
         { ::user::e_key_back, { VK_BACK } },
         { ::user::e_key_delete, { VK_DELETE } },
         { ::user::e_key_space, { VK_SPACE } },
         { 44, { VK_RIGHT } },
         { 45, { VK_DOWN } },
         { 46, { VK_LEFT } },
         { 47, { VK_UP } },
         { 48, { VK_PRIOR } },
         { 49, { VK_NEXT } },
         { ::user::e_key_return, { VK_RETURN } },
         { ::user::e_key_home, { VK_HOME } },
         { ::user::e_key_end, { VK_END } },
         { ::user::e_key_tab, { VK_TAB } },
         { ::user::e_key_escape, { VK_ESCAPE } },
         { ::user::e_key_left_shift, { VK_LSHIFT } },
         { ::user::e_key_right_shift, { VK_RSHIFT } },
         { ::user::e_key_shift, { VK_SHIFT, VK_RSHIFT, VK_LSHIFT } },
         { ::user::e_key_left_control, { VK_LCONTROL } },
         { ::user::e_key_right_control, { VK_RCONTROL } },
         { ::user::e_key_control, { VK_CONTROL, VK_RCONTROL, VK_LCONTROL } },
         { ::user::e_key_left_alt, { VK_LMENU } },
         { ::user::e_key_right_alt, { VK_RMENU } },
         { ::user::e_key_alt, { VK_MENU, VK_RMENU, VK_LMENU } },
         { ::user::e_key_left_command, { VK_LWIN } },
         { ::user::e_key_right_command, { VK_RWIN } },
         { ::user::e_key_command, { VK_RWIN, VK_LWIN } },
      };


      // Codes above the Windows keys that no virtual key stands for.
      constexpr long long UNANSWERED_KEYS[] = { 0x1000000000000, 0x2000000000000, 0x4000000000000 };


   } // namespace


   bool key_state(bool & bPressed, long long iKey, const ::function < bool(int) > & functionVirtualKeyDown)
   {

      for (auto iUnanswered : UNANSWERED_KEYS)
      {

         if (iKey == iUnanswered)
         {

            return false;

         }

      }

      if (iKey >= ::user::e_key_0 && iKey <= ::user::e_key_9)
      {

         bPressed = functionVirtualKeyDown((int) iKey + 46);

         return true;

      }

      if (iKey >= ::user::e_key_a && iKey <= ::user::e_key_z)
      {

         bPressed = functionVirtualKeyDown((int) iKey + 53);

         return true;

      }

      for (auto & keyvirtualkeys : KEY_VIRTUAL_KEYS)
      {

         if (keyvirtualkeys.m_iKey != iKey)
         {

            continue;

         }

         bPressed = false;

         for (auto iVirtualKey : keyvirtualkeys.m_iaVirtualKey)
         {

            if (iVirtualKey && functionVirtualKeyDown(iVirtualKey))
            {

               bPressed = true;

               break;

            }

         }

         return true;

      }

      bPressed = functionVirtualKeyDown(0);

      return true;

   }


} // namespace apex_windows
