#include "windowing_win32/windowing/keyboard.h"
#include "veru/user/input/key.h"


namespace windowing_win32
{


   namespace
   {


      // The framework's code for a key that the message's text stands for.
      constexpr long long KEY_GIVEN_BY_TEXT = 1;


   } // namespace


   keyboard::keyboard() = default;


   keyboard::~keyboard() = default;


   void keyboard::translate_os_key_message(::user::key * pkey, unsigned long long, long long)
   {

      if (::is_set(pkey) && (long long) pkey->m_ekey == KEY_GIVEN_BY_TEXT && !pkey->m_strText.is_empty())
      {

         return;

      }

      if (::is_null(pkey))
      {

         return;

      }

      std::lock_guard lock(m_mutexKeyboard);

      auto pnode = m_mapVirtualKey.find_node(pkey->m_iVirtualKey);

      pkey->m_ekey = pnode ? pnode->m_value : ::user::e_key_none;

   }


} // namespace windowing_win32
