#include "aura/session/session.h"

#include "apex/session/savings.h"
#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/handler/request.h"
#include "veru/object/synchronous_lock.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/user/interaction/enum_display.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/windowing_service.h"
#include "veru/write_text/font_list.h"


namespace aura
{


   session::session()
   {

   }


   session::~session()
   {

      trace_information_format("aura::session::~session()");

   }


   void session::process_init()
   {

      trace_information_format("aura::session::process_init");

      ::aqua::session::process_init();

      trace_information_format("veru::str_context Succeeded to Allocate!!");

      trace_information_format("aura::session::process_init success");

   }


   void session::init2()
   {

      ::aqua::session::init2();

      trace_information_format("aura::session::init2 .1");

      m_psavings = ::pointer < ::apex::savings >::initialize_new(this, new ::apex::savings());

   }


   bool session::open_by_app_url(::request * prequest)
   {

      return open_by_file_handler(prequest);

   }


   unsigned int session::get_default_color(::user::element *)
   {

      return 0xFFFFFFFFu;

   }


   bool session::is_mouse_button_down(::user::enum_mouse emouse)
   {

      switch (emouse)
      {
      case ::user::e_mouse_left_button:
         return is_key_pressed((::user::enum_key) 0x1000000000000LL);
      case ::user::e_mouse_right_button:
         return is_key_pressed((::user::enum_key) 0x2000000000000LL);
      case ::user::e_mouse_middle_button:
         return is_key_pressed((::user::enum_key) 0x4000000000000LL);
      default:
         ::throw_exception_with_message("not expected enum_mouse value");
      }

   }


   ::pointer < ::user::interaction > session::ui_container(::user::element *, ::request * prequest)
   {

      auto & property = prequest->properties().get_or_add_property("uicontainer");

      if (auto puserinteraction = dynamic_cast < ::user::interaction * >(property.as_particle()))
      {

         return puserinteraction;

      }

      return dynamic_cast < ::user::interaction * >(prequest->m_pparticleParent.m_p);

   }


   void session::on_user_interaction_listed(::user::interaction *)
   {

   }


   void session::route_to_windowing(::particle * pparticle)
   {

      if (auto pwindowing = ::windowing::system_windowing())
      {

         pwindowing->route_to_windowing(pparticle);

      }

   }


   bool session::can_act_on_items(const ::pointer_array < ::particle > & particleaItem)
   {

      return particleaItem.has_element();

   }


   void session::set_exclusive_interaction(::user::interaction * puserinteraction)
   {

      // The old one hidden and the new one stored are one step.
      ::synchronous_lock lock(m_psync.m_p);

      lock.lock();

      if (m_puserinteractionExclusive && m_puserinteractionExclusive.m_p != puserinteraction)
      {

         m_puserinteractionExclusive->display(::e_display_none);

      }

      m_puserinteractionExclusive = puserinteraction;

   }


   void session::set_named_interaction(const ::atom & atom, ::user::interaction * puserinteraction)
   {

      m_mapNamedInteraction[atom] = puserinteraction;

   }


   ::user::interaction * session::named_interaction(const ::atom & atom)
   {

      auto pnode = m_mapNamedInteraction.find_node(atom);

      return pnode ? pnode->m_value : nullptr;

   }


   ::apex::savings * session::savings()
   {

      return m_psavings;

   }


   ::write_text::font_list * session::font_list()
   {

      lock_object();

      ::pointer < ::write_text::font_list > pfontlistHeld = m_pfontlist;

      unlock_object();

      if (pfontlistHeld)
      {

         return pfontlistHeld;

      }

      auto pfontlist = ::pointer < ::write_text::font_list >::adopt(new ::write_text::font_list());

      pfontlist->initialize(this);

      pfontlist->set_list_mode(::write_text::font_list::e_mode_single_column);

      lock_object();

      // Two first requests at once: the one stored first is the session's.
      if (!m_pfontlist)
      {

         m_pfontlist = pfontlist;

         pfontlist.release();

      }

      unlock_object();

      if (pfontlist)
      {

         pfontlist->finalize();

      }

      return m_pfontlist;

   }


} // namespace aura
