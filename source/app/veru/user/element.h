#pragma once


#include "veru/message/command_update_target.h"
#include "veru/message/enum_message.h"
#include "veru/object/object.h"


namespace message { class message; }


namespace user
{


   class interaction_base;


   // The interface of every interface element: most operations do nothing, answer null or
   // false, or raise interface_only until an element or window class supplies them. The
   // element keeps no link of its own to a window, parent or child; lookups answer elements.
   class element :
      virtual public ::object,
      virtual public ::user::command_update_target
   {
   public:


      // Answered by is_this_visible; only the implementing classes write it.
      bool m_bThisVisible = false;


      element();
      ~element() override;


      // Casts and related objects.
      virtual ::user::interaction_base * as_interaction_base();
      virtual ::user::element * get_host();
      virtual ::user::element * get_host_or_self();
      // A window answers its root interaction.
      virtual ::user::element * user_interaction();
      virtual ::user::element * window();

      // Messages.
      virtual long long send_message(::message::message * pmessage);
      virtual long long send_message(::enum_message emessage, unsigned long long wparam, long long lparam);
      virtual long long message_handler_entry(::message::message * pmessage);
      virtual long long route_message(::enum_message emessage, unsigned long long wparam, long long lparam);
      virtual void pre_translate_message(::message::message * pmessage);
      virtual void post_message(::enum_message emessage, unsigned long long wparam, long long lparam);
      virtual bool is_this_visible();

      // The tree.
      virtual ::user::element * first_child();
      virtual ::user::element * next_sibling();
      virtual ::user::element * get_parent();
      virtual bool is_top_level();
      // The selection test of find_next_in_tree.
      virtual bool takes_focus_on_click();
      virtual ::user::element * find_next_in_tree(::user::element * pelementStart, bool bSkipChildren, bool bSkipSiblings, bool bSkipParent);

      // Tree relations: the questions asked of the other element, and the forms that ask them.
      virtual bool is_ascendant_of(::user::element * pelement);
      virtual bool is_parent_of(::user::element * pelement);
      virtual bool is_descendant_of(::user::element * pelement);
      virtual bool is_child_of(::user::element * pelement);

      virtual void stamp_time_now();
      virtual void destroy_window();


   };


} // namespace user
