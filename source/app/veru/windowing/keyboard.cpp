#include "veru/windowing/keyboard.h"
#include "veru/user/key.h"


namespace windowing
{


   keyboard::keyboard() = default;


   keyboard::~keyboard() = default;


   long long keyboard::translate_key(long long)
   {

      return 0;

   }


   void keyboard::set_virtual_key(int iVirtualKey, ::user::enum_key ekey)
   {

      std::lock_guard lock(m_mutexKeyboard);

      m_mapVirtualKey[iVirtualKey] = ekey;

   }


   void keyboard::translate_os_key_message(::user::key * pkey, unsigned long long, long long)
   {

      if (::is_null(pkey))
      {

         return;

      }

      std::lock_guard lock(m_mutexKeyboard);

      auto pnode = m_mapVirtualKey.find_node(pkey->m_iVirtualKey);

      pkey->m_ekey = pnode ? pnode->m_value : ::user::e_key_none;

   }


} // namespace windowing
