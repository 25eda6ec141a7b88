#include "veru/user/element.h"

#include "veru/exception/interface_only.h"


namespace user
{


   element::element() = default;


   element::~element() = default;


   ::user::interaction_base * element::as_interaction_base()
   {

      return nullptr;

   }


   ::user::element * element::get_host()
   {

      return get_host_or_self();

   }


   ::user::element * element::get_host_or_self()
   {

      return nullptr;

   }


   ::user::element * element::user_interaction()
   {

      return nullptr;

   }


   ::user::element * element::window()
   {

      return nullptr;

   }


   long long element::send_message(::message::message * pmessage)
   {

      return message_handler_entry(pmessage);

   }


   long long element::send_message(::enum_message emessage, unsigned long long wparam, long long lparam)
   {

      return route_message(emessage, wparam, lparam);

   }


   long long element::message_handler_entry(::message::message * pmessage)
   {

      return 0;

   }


   long long element::route_message(::enum_message emessage, unsigned long long wparam, long long lparam)
   {

      return 0;

   }


   void element::pre_translate_message(::message::message * pmessage)
   {

   }


   void element::post_message(::enum_message emessage, unsigned long long wparam, long long lparam)
   {

      throw ::interface_only();

   }


   bool element::is_this_visible()
   {

      return m_bThisVisible;

   }


   ::user::element * element::first_child()
   {

      return nullptr;

   }


   ::user::element * element::next_sibling()
   {

      return nullptr;

   }


   ::user::element * element::get_parent()
   {

      throw ::interface_only();

   }


   bool element::is_top_level()
   {

      return false;

   }


   bool element::takes_focus_on_click()
   {

      return false;

   }


   ::user::element * element::find_next_in_tree(::user::element * pelementStart, bool bSkipChildren, bool bSkipSiblings, bool bSkipParent)
   {

      return nullptr;

   }


   bool element::is_ascendant_of(::user::element * pelement)
   {

      return false;

   }


   bool element::is_parent_of(::user::element * pelement)
   {

      return false;

   }


   bool element::is_descendant_of(::user::element * pelement)
   {

      return ::is_set(pelement) && pelement->is_ascendant_of(this);

   }


   bool element::is_child_of(::user::element * pelement)
   {

      return ::is_set(pelement) && pelement->is_parent_of(this);

   }


   void element::stamp_time_now()
   {

   }


   void element::destroy_window()
   {

   }


} // namespace user
