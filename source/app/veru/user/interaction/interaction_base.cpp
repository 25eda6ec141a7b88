#include "veru/user/interaction/interaction_base.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/user/interaction/item_container.h"
#include "veru/object/synchronous_lock.h"

#include <cstring>


namespace user
{


   constexpr unsigned long long simple_command_handled_by_base = 5;


   interaction_base::interaction_base() = default;


   interaction_base::~interaction_base() = default;


   void interaction_base::on_layout_timer()
   {

      throw ::interface_only();

   }


   void interaction_base::design_window_normal(::enum_display)
   {

      throw ::interface_only();

   }


   void interaction_base::post(::message::message * pmessage)
   {

      throw ::interface_only();

   }


   void interaction_base::on_set_parent_base(::user::element * pelementParent)
   {

      throw ::interface_only();

   }


   ::thread * interaction_base::get_thread()
   {

      return nullptr;

   }


   void interaction_base::on_simple_command(::message::message * pmessage)
   {

      if (pmessage->m_wparam == simple_command_handled_by_base)
      {

         pmessage->m_bHandled = true;

      }

   }


   ::platform::application * interaction_base::get_app()
   {

      return m_pcontext;

   }


   void interaction_base::fill_text(::string & str, long long iOption)
   {

      throw ::interface_only();

   }


   ::string & interaction_base::fill_text_default(::string & str)
   {

      fill_text(str, 0);

      return str;

   }


   void interaction_base::post_simple_command(long long iCode, void * p)
   {

      post_message(::e_message_simple_command, (unsigned long long) iCode, (long long) p);

   }


   void interaction_base::call_item_handler(const ::atom & atomItem, ::topic * ptopic, ::handler_context * phandlercontext)
   {

      auto pitem = find_item_with_id(atomItem);

      if (::is_null(pitem))
      {

         throw ::exception(::error_bad_argument, "call_item_handler: the element has no item with that id");

      }

      (*pitem)(ptopic, phandlercontext);

   }


   ::item * interaction_base::find_item_with_id(const ::atom & atomItem)
   {

      for (auto & node : m_mapItemContainer)
      {

         if (!node.m_value || !node.m_value->m_pitema)
         {

            continue;

         }

         for (auto & pitem : *node.m_value->m_pitema)
         {

            if (pitem && pitem->m_id == atomItem)
            {

               return pitem;

            }

         }

      }

      return nullptr;

   }


   bool interaction_base::has_command_handler(::message::command * pcommand)
   {

      throw ::interface_only();

   }


   void interaction_base::process_message(::message::message * pmessage)
   {

      throw ::interface_only();

   }


   ::user::interaction_base * interaction_base::as_interaction_base()
   {

      return this;

   }


   long long interaction_base::send_message(::message::message * pmessage)
   {

      pre_translate_message(pmessage);

      return pmessage->m_lresult;

   }


   bool interaction_base::is_top_level()
   {

      auto pelementParent = get_parent();

      if (::is_null(pelementParent))
      {

         return true;

      }

      auto pwindow = window();

      return ::is_set(pwindow) && pwindow->user_interaction() == pelementParent;

   }


   ::user::element * interaction_base::find_next_in_tree(::user::element * pelementStart, bool bSkipChildren, bool bSkipSiblings, bool bSkipParent)
   {

      if (has_flag(::e_flag_finalized) || ::is_null(pelementStart))
      {

         return nullptr;

      }

      ::pointer < ::user::interaction_base > pinteractionStart(pelementStart->as_interaction_base());

      if (!pinteractionStart)
      {

         return nullptr;

      }

      ::pointer < ::user::interaction_base > pinteractionThis(this);

      ::synchronous_lock lock(window());

      lock.lock();

      bool bBackAtStart = false;

      return search_tree(pinteractionStart, bSkipChildren, bSkipSiblings, bSkipParent, bBackAtStart);

   }


   ::user::element * interaction_base::search_tree(::user::interaction_base * pinteractionStart, bool bSkipChildren, bool bSkipSiblings, bool bSkipParent, bool & bBackAtStart)
   {

      if (!bSkipChildren)
      {

         auto pelementChild = first_child();

         if (::is_set(pelementChild))
         {

            auto pelementFound = visit(pelementChild, pinteractionStart, true, bBackAtStart);

            if (pelementFound || bBackAtStart)
            {

               return pelementFound;

            }

         }

      }

      if (!bSkipSiblings)
      {

         for (auto pelementSibling = next_sibling(); ::is_set(pelementSibling); pelementSibling = pelementSibling->next_sibling())
         {

            auto pelementFound = visit(pelementSibling, pinteractionStart, false, bBackAtStart);

            if (pelementFound || bBackAtStart)
            {

               return pelementFound;

            }

         }

      }

      if (!bSkipParent)
      {

         auto pelementParent = get_parent();

         auto pinteractionParent = ::is_set(pelementParent) ? pelementParent->as_interaction_base() : nullptr;

         if (::is_set(pinteractionParent))
         {

            auto pelementFound = pinteractionParent->search_tree(pinteractionStart, true, false, false, bBackAtStart);

            if (pelementFound || bBackAtStart)
            {

               return pelementFound;

            }

         }

      }

      if (bSkipSiblings)
      {

         return nullptr;

      }

      // Round again from the first child: what lies before the start element in tree order.
      for (auto pelementChild = first_child(); ::is_set(pelementChild); pelementChild = pelementChild->next_sibling())
      {

         auto pelementFound = visit(pelementChild, pinteractionStart, false, bBackAtStart);

         if (pelementFound || bBackAtStart)
         {

            return pelementFound;

         }

      }

      return nullptr;

   }


   ::user::element * interaction_base::visit(::user::element * pelement, ::user::interaction_base * pinteractionStart, bool bWithSiblings, bool & bBackAtStart)
   {

      if (pelement == static_cast < ::user::element * >(pinteractionStart))
      {

         bBackAtStart = true;

         return nullptr;

      }

      if (pelement->takes_focus_on_click())
      {

         return pelement;

      }

      auto pinteraction = pelement->as_interaction_base();

      if (::is_null(pinteraction))
      {

         return nullptr;

      }

      return pinteraction->search_tree(pinteractionStart, false, !bWithSiblings, true, bBackAtStart);

   }


   void interaction_base::stamp_time_now()
   {

      m_timeStamp = ::veru::time::now();

   }


   void interaction_base::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      ::veru::user::interaction::handle_topic(ptopic, phandlercontext);

      ::manager::handle_topic(ptopic, phandlercontext);

   }


   long long interaction_base::finalize()
   {

      if (::strstr(type_name(), "main_frame"))
      {

         trace_information_format("main_frame interaction_base::destroy");

      }

      // The element part finalizes the object; the channel adds only its own part.
      ::veru::user::interaction::finalize();

      finalize_channel();

      set_flag(::e_flag_finalized);

      release_signals();

      return ::e_flag_finalized;

   }


} // namespace user
