#pragma once


#include "aqua/session/session.h"
#include "aura/filemanager/item_action.h"
#include "veru/geometry/point_type.h"
#include "veru/user/input/enum_mouse.h"


namespace apex { class savings; }
namespace message { class message; }
namespace user { class interaction; class element; class user; }
namespace write_text { class font_list; }


namespace aura
{


   // The aura link of the session chain: the session's savings, one exclusive interaction at a
   // time, interactions by name, the mouse buttons through the key state, and "app://" links.
   class session :
      virtual public ::aqua::session,
      virtual public ::filemanager::item_action
   {
   public:


      // The element the session's windows live in when it is hosted; none in this program.
      ::pointer < ::user::interaction > m_puserinteractionHost;
      ::pointer < ::user::interaction > m_puserinteractionExclusive;
      ::pointer < ::apex::savings > m_psavings;
      // Stored without a reference.
      ::pair_map < ::atom, ::user::interaction * > m_mapNamedInteraction;
      // Written by the user layer when a message's client and screen points agree.
      ::point_i32 m_pointLastPointer;


      // The application flag pair that asks for a user interface.
      static constexpr int e_byte_user = 18;


      // Made on first request when the application asks for a user interface.
      ::pointer < ::user::user > m_puser;
      // The one font list of the session's font pickers, made on first request.
      ::pointer < ::write_text::font_list > m_pfontlist;


      session();
      ~session() override;


      // The user layer from the factory, started; nothing when one exists or none is asked.
      virtual void create_user();
      // Empty when the application asks for no user interface.
      ::user::user * user();
      ::particle * get_user() override;

      // The user layer, when there is one by now, initialises its department.
      void init3() override;
      // The apex step, then the user layer terminated and finalised (what its termination
      // throws is dropped) and let go.
      void term3() override;

      // The applications let go before the task's own end.
      long long finalize() override;

      // Stored in the user layer; empty clears it. A given element's native window is
      // activated and the focus given to it when it has neither.
      virtual void set_session_keyboard_focus(::user::element * pelement);
      virtual bool pre_translate_message(::message::message * pmessage);


      void process_init() override;
      // The apex step, then a new savings object.
      void init2() override;

      // The apex session's "app://" handling, with its refusals.
      virtual bool open_by_app_url(::request * prequest);
      // Opaque white for every element.
      virtual unsigned int get_default_color(::user::element * pelement);
      // Buttons 1, 2 and 4 are the keys with bit 48, 49 and 50; any other value throws.
      virtual bool is_mouse_button_down(::user::enum_mouse emouse);

      // The one held before is hidden when another (or none) takes its place.
      virtual void set_exclusive_interaction(::user::interaction * puserinteraction);
      virtual void set_named_interaction(const ::atom & atom, ::user::interaction * puserinteraction);
      virtual ::user::interaction * named_interaction(const ::atom & atom);

      // The window the request's "uicontainer" property holds, else the parent it names.
      virtual ::pointer < ::user::interaction > ui_container(::user::element * pelement, ::request * prequest);
      // Handed to the system's windowing.
      virtual void route_to_windowing(::particle * pparticle);
      // An application listed a window that runs no thread of its owner's; nothing here.
      virtual void on_user_interaction_listed(::user::interaction * puserinteraction);
      // Any item at all.
      bool can_act_on_items(const ::pointer_array < ::particle > & particleaItem) override;

      // Empty before init2.
      virtual ::apex::savings * savings();
      // Made on first request in single-column mode; a host sets its owner.
      virtual ::write_text::font_list * font_list();


   };


} // namespace aura
