#include "aura/session/session.h"

#include "aura/user/user.h"
#include "veru/atom/type_name.h"
#include "veru/factory/typed_creation.h"
#include "veru/platform/application.h"
#include "veru/user/interaction/interaction.h"
#include "veru/write_text/font_list.h"


namespace aura
{


   void session::create_user()
   {

      if (m_puser)
      {

         return;

      }

      trace_information_format("aura::session .2");

      if (!m_pcontext || !m_pcontext->is_optional_flag_on(e_byte_user))
      {

         return;

      }

      trace_information_format("aura::session m_bUser");

      ::factory::__construct_new(this, m_puser);

      trace_information_format("aura::session user type : %s", ::demangled_type_name(typeid(*m_puser.m_p)));

      trace_information_format("aura::session m_bUser end");

      m_puser->start_department();

      m_puser->post_start_department();

      m_puser->initialize_department();

   }


   ::user::user * session::user()
   {

      if (!m_puser)
      {

         create_user();

      }

      return m_puser;

   }


   ::particle * session::get_user()
   {

      return user();

   }


   void session::init3()
   {

      ::aqua::session::init3();

      if (m_puser)
      {

         m_puser->initialize_department();

      }

   }


   void session::term3()
   {

      ::aqua::session::term3();

      if (!m_puser)
      {

         return;

      }

      try
      {

         m_puser->term_department();

      }
      catch (...)
      {

      }

      if (m_puser)
      {

         m_puser->finalize();

         m_puser.release();

      }

   }


   long long session::finalize()
   {

      erase_all_applications();

      // Its subscriptions go before the system's signals do.
      if (auto pfontlist = m_pfontlist)
      {

         pfontlist->finalize();

         m_pfontlist.release();

      }

      return ::aqua::session::finalize();

   }


   void session::set_session_keyboard_focus(::user::element * pelement)
   {

      if (auto puser = user())
      {

         puser->set_keyboard_focus_element(pelement);

      }

      if (!pelement)
      {

         return;

      }

      auto puserinteractionHost = dynamic_cast < ::user::interaction * >(pelement->get_host_or_self());

      if (!puserinteractionHost)
      {

         return;

      }

      if (!puserinteractionHost->is_active_window())
      {

         puserinteractionHost->set_active_window();

      }

      auto puserinteraction = dynamic_cast < ::user::interaction * >(pelement);

      if (!puserinteraction || !puserinteraction->has_keyboard_focus())
      {

         puserinteractionHost->set_keyboard_focus();

      }

   }


   bool session::pre_translate_message(::message::message * pmessage)
   {

      auto puser = user();

      return puser ? puser->pre_translate_message(pmessage) : false;

   }


} // namespace aura
