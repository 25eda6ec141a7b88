#include "veru/micro/user.h"

#include "veru/exception/no_memory.h"
#include "veru/message_box/message_box.h"
#include "veru/micro/details_window.h"
#include "veru/micro/theme.h"
#include "veru/platform/system.h"
#include "veru/handler/topic.h"
#include "veru/windowing/windowing.h"

#include <new>


namespace micro
{


   namespace
   {


      // Passed on to every window.
      constexpr long long WINDOW_TOPIC = 0x100098;


   } // namespace



   user::user() = default;


   user::~user() = default;


   ::micro::theme * user::theme()
   {

      if (m_ptheme)
      {

         return m_ptheme;

      }

      return update_theme();

   }


   ::micro::theme * user::update_theme()
   {

      if (!m_ptheme)
      {

         auto ptheme = ::pointer < ::micro::theme >::adopt(new (::std::nothrow) ::micro::theme());

         if (!ptheme)
         {

            throw ::no_memory();

         }

         ptheme->initialize(this);

         // Kept even when its objects cannot be made, so that a failure is not repeated on every draw.
         m_ptheme = ptheme;

      }

      m_ptheme->theme_update();

      return m_ptheme;

   }


   void user::set_background_color(bool bDark, const ::color::color & color)
   {

      if (auto psystem = ::platform::current_system())
      {

         psystem->veru_windowing()->set_background_color(bDark, color);

      }

   }


   void user::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      if (!ptopic || !ptopic->m_atom.is_integer() || ptopic->m_atom.m_iId != WINDOW_TOPIC)
      {

         return;

      }

      if (auto psystem = ::platform::current_system())
      {

         psystem->veru_windowing()->handle_topic(ptopic, phandlercontext);

      }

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

      if (auto psystem = ::platform::current_system())
      {

         return psystem->micro_user();

      }

      // Code that runs without a system (a tool, a test) shares one department.
      static ::pointer < ::micro::user > s_puser = ::pointer < ::micro::user >::adopt(new ::micro::user());

      return s_puser;

   }


} // namespace micro
