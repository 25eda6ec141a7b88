#include "veru/micro/user.h"

#include "veru/exception/no_memory.h"
#include "veru/message_box/message_box.h"
#include "veru/micro/details_window.h"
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


   ::pointer < ::reified < ::message_box > > user::reify(::realizable < ::message_box > * prealizable)
   {

      auto prequest = dynamic_cast < ::message_box * >(prealizable);

      if (::is_null(prequest))
      {

         return {};

      }

      // No windowing of this system shows a request natively: the built-in box shows every one.
      ::pointer < ::micro::message_box > pmessagebox;

      if (prequest->m_bDetailsWindow)
      {

         pmessagebox = ::pointer < ::micro::message_box >::adopt(new (::std::nothrow) ::micro::details_window());

      }
      else
      {

         pmessagebox = ::pointer < ::micro::message_box >::adopt(new (::std::nothrow) ::micro::message_box());

      }

      if (!pmessagebox)
      {

         return {};

      }

      // This department has no context of its own: the box shares the request's.
      pmessagebox->initialize(prequest);

      pmessagebox->bind(prequest);

      return ::pointer < ::reified < ::message_box > >(pmessagebox.m_p);

   }


   ::micro::user * system_user()
   {

      static ::pointer < ::micro::user > s_puser = ::pointer < ::micro::user >::adopt(new ::micro::user());

      return s_puser;

   }


} // namespace micro
