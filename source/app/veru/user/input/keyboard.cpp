#include "veru/user/input/keyboard.h"

#include "veru/user/input/key.h"
#include "veru/windowing/keyboard.h"
#include "veru/windowing/windowing_service.h"


namespace user
{


   keyboard::keyboard() = default;


   keyboard::~keyboard() = default;


   long long keyboard::translate_key(long long iKey)
   {

      auto pwindowing = ::windowing::system_windowing();

      if (::is_null(pwindowing))
      {

         return 0;

      }

      ::user::keyboard * pkeyboard = pwindowing->keyboard();

      if (::is_null(pkeyboard) || pkeyboard == this)
      {

         return 0;

      }

      return pkeyboard->translate_key(iKey);

   }


   void keyboard::set_virtual_key(int iVirtualKey, ::user::enum_key ekey)
   {

      std::lock_guard lock(m_mutexKeyboard);

      m_mapVirtualKey[iVirtualKey] = ekey;

   }


   void keyboard::translate_os_key_message(::user::key *, unsigned long long, long long)
   {

      std::lock_guard lock(m_mutexKeyboard);

   }


} // namespace user
