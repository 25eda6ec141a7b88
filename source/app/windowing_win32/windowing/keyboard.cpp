#include "windowing_win32/windowing/keyboard.h"
#include "veru/user/key.h"


namespace windowing_win32
{


   namespace
   {


      // The framework's code for a key that the message's text stands for.
      constexpr long long KEY_GIVEN_BY_TEXT = 1;


   } // namespace


   keyboard::keyboard() = default;


   keyboard::~keyboard() = default;


   void keyboard::translate_os_key_message(::user::key * pkey, unsigned long long wparam, long long lparam)
   {

      if (::is_set(pkey) && (long long) pkey->m_ekey == KEY_GIVEN_BY_TEXT && !pkey->m_strText.is_empty())
      {

         return;

      }

      ::windowing::keyboard::translate_os_key_message(pkey, wparam, lparam);

   }


} // namespace windowing_win32
