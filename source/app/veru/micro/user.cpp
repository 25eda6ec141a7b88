#include "veru/micro/user.h"

#include "veru/exception/no_memory.h"
#include "veru/micro/theme.h"

#include <new>


namespace micro
{


   user::user() = default;


   user::~user() = default;


   ::micro::theme * user::theme()
   {

      if (m_ptheme)
      {

         return m_ptheme;

      }

      auto ptheme = ::pointer < ::micro::theme >::adopt(new (::std::nothrow) ::micro::theme());

      if (!ptheme)
      {

         throw ::no_memory();

      }

      ptheme->initialize(this);

      // Kept even when its objects cannot be made, so that a failure is not repeated on every draw.
      m_ptheme = ptheme;

      m_ptheme->theme_update();

      return m_ptheme;

   }


   ::micro::user * system_user()
   {

      static ::pointer < ::micro::user > s_puser = ::pointer < ::micro::user >::adopt(new ::micro::user());

      return s_puser;

   }


} // namespace micro
