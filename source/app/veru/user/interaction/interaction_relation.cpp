#include "veru/user/interaction/interaction.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/property/property.h"
#include "veru/factory/construct.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/topic.h"
#include "veru/message/simple_command.h"
#include "veru/platform/application.h"
#include "veru/task/task_start_attributes.h"
#include "veru/user/frame/docking_record.h"
#include "veru/user/thread/graphics_thread.h"
#include "veru/user/thread/thread.h"
#include "veru/windowing/window.h"


namespace user
{


   namespace
   {


      ::user::interaction * as_child(::veru::user::interaction * pinteraction)
      {

         return dynamic_cast < ::user::interaction * >(pinteraction);

      }


      // The position of the child in the element's children list, or -1.
      long long position_of(::pointer_array < ::veru::user::interaction > * pchildren, ::user::element * pelementChild)
      {

         if (!pchildren || ::is_null(pelementChild))
         {

            return -1;

         }

         for (long long i = 0; i < pchildren->get_count(); i++)
         {

            if (static_cast < ::user::element * >(pchildren->element_at(i).m_p) == pelementChild)
            {

               return i;

            }

         }

         return -1;

      }


      constexpr long long SIMPLE_COMMAND_HANDLED = 4;
      constexpr long long SIMPLE_COMMAND_TASK = 8;
      constexpr long long SIMPLE_COMMAND_HANDLED_BY_ANY = 5;
      constexpr unsigned long long WINDOW_FLAG_SIMPLE_COMMAND = 1ull << 30;

      constexpr long long TOPIC_STYLE = 6;
      constexpr long long TOPIC_STYLE_CHANGE = 22;
      constexpr long long TOPIC_REDRAW = 15;
      constexpr long long TOPIC_SYSTEM_REDRAW = 0x10006D;


      // Whether the walk from the start, one step up at a time, meets the element.
      template < typename STEP >
      bool is_met_upward(::user::interaction * puserinteractionStart, ::user::interaction * puserinteraction, STEP step)
      {

         for (auto p = puserinteractionStart; ::is_set(p); p = step(p))
         {

            if (p == puserinteraction)
            {

               return true;

            }

         }

         return false;

      }


      bool is_integer_topic(::topic * ptopic, long long iId)
      {

         return ptopic->m_atom.is_integer() && ptopic->m_atom.m_iId == iId;

      }


   } // namespace


   ::user::element * interaction::first_child()
   {

      ::user::host_window_lock lock(this);

      if (!m_pinteractionaChild || m_pinteractionaChild->is_empty())
      {

         return nullptr;

      }

      return m_pinteractionaChild->first().m_p;

   }


   ::user::element * interaction::last_child()
   {

      ::user::host_window_lock lock(this);

      if (!m_pinteractionaChild || m_pinteractionaChild->is_empty())
      {

         return nullptr;

      }

      return m_pinteractionaChild->last().m_p;

   }


   ::user::interaction * interaction::next_child(::user::interaction * puserinteractionChild)
   {

      return as_child(dynamic_cast < ::veru::user::interaction * >(next_sibling(puserinteractionChild)));

   }


   ::user::interaction * interaction::previous_child(::user::interaction * puserinteractionChild)
   {

      return as_child(dynamic_cast < ::veru::user::interaction * >(previous_sibling(puserinteractionChild)));

   }


   ::user::element * interaction::next_sibling(::user::element * pelementChild)
   {

      ::user::host_window_lock lock(this);

      auto i = position_of(m_pinteractionaChild, pelementChild);

      if (i < 0 || i + 1 >= m_pinteractionaChild->get_count())
      {

         return nullptr;

      }

      return m_pinteractionaChild->element_at(i + 1).m_p;

   }


   ::user::element * interaction::previous_sibling(::user::element * pelementChild)
   {

      ::user::host_window_lock lock(this);

      auto i = position_of(m_pinteractionaChild, pelementChild);

      if (i <= 0)
      {

         return nullptr;

      }

      return m_pinteractionaChild->element_at(i - 1).m_p;

   }


   ::user::element * interaction::first_sibling()
   {

      auto puserinteractionParent = get_parent();

      return ::is_set(puserinteractionParent) ? puserinteractionParent->first_child() : nullptr;

   }


   ::user::element * interaction::last_sibling()
   {

      try
      {

         auto puserinteractionParent = get_parent();

         return ::is_set(puserinteractionParent) ? puserinteractionParent->last_child() : nullptr;

      }
      catch (...)
      {

         return nullptr;

      }

   }


   ::user::element * interaction::next_sibling()
   {

      auto puserinteractionParent = get_parent();

      return ::is_set(puserinteractionParent) ? puserinteractionParent->next_sibling(this) : nullptr;

   }


   ::user::element * interaction::previous_sibling()
   {

      auto puserinteractionParent = get_parent();

      return ::is_set(puserinteractionParent) ? puserinteractionParent->previous_sibling(this) : nullptr;

   }


   ::user::interaction * interaction::first_child_interaction()
   {

      return as_child(dynamic_cast < ::veru::user::interaction * >(first_child()));

   }


   ::user::interaction * interaction::next_sibling_interaction()
   {

      auto puserinteractionParent = get_parent();

      if (::is_null(puserinteractionParent))
      {

         return nullptr;

      }

      ::user::host_window_lock lock(puserinteractionParent);

      auto pchildren = puserinteractionParent->m_pinteractionaChild.m_p;

      auto i = position_of(pchildren, this);

      if (i < 0 || i + 1 >= pchildren->get_count())
      {

         return nullptr;

      }

      return as_child(pchildren->element_at(i + 1));

   }


   ::user::interaction * interaction::next_in_tree(bool bSkipChildren, ::user::interaction * puserinteractionStop)
   {

      if (!bSkipChildren)
      {

         ::user::host_window_lock lock(this);

         if (m_pinteractionaChild && m_pinteractionaChild->has_element())
         {

            auto puserinteractionFirst = as_child(m_pinteractionaChild->first());

            return puserinteractionFirst == puserinteractionStop ? nullptr : puserinteractionFirst;

         }

      }

      auto puserinteractionParent = get_parent();

      if (::is_null(puserinteractionParent))
      {

         return nullptr;

      }

      // The parent's window mutex is taken again by the parent's own walk on this thread.
      ::user::host_window_lock lock(puserinteractionParent);

      auto pchildren = puserinteractionParent->m_pinteractionaChild.m_p;

      auto i = position_of(pchildren, this);

      if (i < 0)
      {

         return nullptr;

      }

      if (i + 1 < pchildren->get_count())
      {

         auto puserinteractionNext = as_child(pchildren->element_at(i + 1));

         return puserinteractionNext == puserinteractionStop ? nullptr : puserinteractionNext;

      }

      if (puserinteractionParent == puserinteractionStop)
      {

         return nullptr;

      }

      return puserinteractionParent->next_in_tree(true, puserinteractionStop);

   }


   ::user::interaction * interaction::step_in_tree(int iDirection)
   {

      switch (iDirection)
      {
      case 0:
         return next_in_tree(true, nullptr);
      case 1:
         return next_in_tree(false, nullptr);
      default:
         throw ::exception(::e_status(-2), "step_in_tree: no such direction");
      }

   }


   ::user::interaction * interaction::first_focus_candidate()
   {

      // The stop element keeps the walk inside this element's subtree.
      for (auto puserinteraction = next_in_tree(false, this); ::is_set(puserinteraction); puserinteraction = puserinteraction->next_in_tree(false, this))
      {

         if (puserinteraction->takes_focus_on_click())
         {

            return puserinteraction;

         }

      }

      return nullptr;

   }


   bool interaction::has_child(::user::interaction * puserinteraction)
   {

      return ::is_set(puserinteraction) && position_of(m_pinteractionaChild, puserinteraction) >= 0;

   }


   bool interaction::is_child(::user::interaction * puserinteraction, bool bRecursive)
   {

      if (puserinteraction == this)
      {

         return true;

      }

      ::user::host_window_lock lock(this);

      if (!m_pinteractionaChild)
      {

         return false;

      }

      if (position_of(m_pinteractionaChild, puserinteraction) >= 0)
      {

         return true;

      }

      if (!bRecursive)
      {

         return false;

      }

      for (auto & pchild : *m_pinteractionaChild)
      {

         auto puserinteractionChild = as_child(pchild);

         if (::is_set(puserinteractionChild) && puserinteractionChild->is_child(puserinteraction, true))
         {

            return true;

         }

      }

      return false;

   }


   long long interaction::index_of_child(::user::interaction * puserinteractionChild)
   {

      ::user::host_window_lock lock(this);

      return position_of(m_pinteractionaChild, puserinteractionChild);

   }


   int interaction::generations_to(::user::interaction * puserinteraction)
   {

      int iGenerations = 0;

      for (auto p = puserinteraction; ::is_set(p); p = p->get_parent(), iGenerations++)
      {

         if (p == this)
         {

            return iGenerations;

         }

      }

      return -1;

   }


   bool interaction::is_ancestor_of(::user::interaction * puserinteraction, bool bOrSelf)
   {

      auto iGenerations = generations_to(puserinteraction);

      return bOrSelf ? iGenerations >= 0 : iGenerations > 0;

   }


   bool interaction::is_descendant_of(::user::interaction * puserinteraction, bool bOrSelf)
   {

      return is_met_upward(bOrSelf ? this : get_parent(), puserinteraction, [](::user::interaction * p) { return p->get_parent(); });

   }


   bool interaction::has_descendant(::user::interaction * puserinteraction, bool bOrSelf)
   {

      return ::is_set(puserinteraction) && puserinteraction->is_descendant_of(this, bOrSelf);

   }


   bool interaction::is_under_parent_or_owner(::user::interaction * puserinteraction, bool bOrSelf)
   {

      return is_met_upward(bOrSelf ? this : get_parent_or_owner(), puserinteraction, [](::user::interaction * p) { return p->get_parent_or_owner(); });

   }


   bool interaction::has_under_parent_or_owner(::user::interaction * puserinteraction, bool bOrSelf)
   {

      return ::is_set(puserinteraction) && puserinteraction->is_under_parent_or_owner(this, bOrSelf);

   }


   bool interaction::is_created_with_parent()
   {

      auto puserinteractionParent = get_parent();

      if (::is_set(puserinteractionParent) && !(puserinteractionParent->m_eflag & e_flag_created))
      {

         return false;

      }

      return (m_eflag & e_flag_created) != 0;

   }


   bool interaction::is_related(::user::interaction *, bool)
   {

      throw ::interface_only();

   }


   bool interaction::is_related_2(::user::interaction *, bool)
   {

      throw ::interface_only();

   }


   bool interaction::contains_any(::pointer_array < ::user::interaction > * pinteractiona, bool bFlag)
   {

      if (!pinteractiona)
      {

         return false;

      }

      for (auto & puserinteraction : *pinteractiona)
      {

         if (puserinteraction && is_related(puserinteraction, bFlag))
         {

            return true;

         }

      }

      return false;

   }


   ::property_object * interaction::property_parent()
   {

      if (auto puserinteractionParent = get_parent())
      {

         return puserinteractionParent;

      }

      if (auto puserinteractionOwner = get_owner())
      {

         return puserinteractionOwner;

      }

      auto pcontext = m_pcontext;

      if (::is_null(pcontext) || static_cast < ::particle * >(pcontext) == static_cast < ::particle * >(this))
      {

         return nullptr;

      }

      return dynamic_cast < ::property_object * >(pcontext);

   }


   void interaction::set_place_child_title(const ::string & strTitle)
   {

      find_or_add_property("place_child_title") = ::payload(strTitle);

   }


   ::user::interaction * interaction::get_owner()
   {

      auto puserinteractionTop = get_top_level();

      if (::is_null(puserinteractionTop))
      {

         return nullptr;

      }

      return as_child(puserinteractionTop->m_pinteractionOwner.m_p);

   }


   ::user::interaction * interaction::get_parent_owner()
   {

      auto puserinteractionParent = get_parent();

      return ::is_set(puserinteractionParent) ? puserinteractionParent->get_owner() : nullptr;

   }


   ::user::interaction * interaction::get_parent_or_owner()
   {

      auto puserinteractionParent = get_parent();

      return ::is_set(puserinteractionParent) ? puserinteractionParent : get_owner();

   }


   ::user::interaction * interaction::get_owner_top_level()
   {

      auto puserinteractionOwner = get_owner();

      if (::is_null(puserinteractionOwner))
      {

         return nullptr;

      }

      while (::is_set(puserinteractionOwner->get_parent()))
      {

         puserinteractionOwner = puserinteractionOwner->get_parent();

      }

      return puserinteractionOwner;

   }


   ::user::interaction * interaction::get_top_level_owner()
   {

      auto puserinteractionOwner = get_owner();

      // An owner chain that comes back to an element it passed has no last owner.
      for (int iStep = 0; ::is_set(puserinteractionOwner) && iStep < 1024; iStep++)
      {

         auto puserinteractionNext = puserinteractionOwner->get_owner();

         if (::is_null(puserinteractionNext) || puserinteractionNext == puserinteractionOwner)
         {

            return puserinteractionOwner;

         }

         puserinteractionOwner = puserinteractionNext;

      }

      return puserinteractionOwner;

   }


   ::user::interaction_base * interaction::set_owner(::user::interaction_base * pinteractionOwner)
   {

      ::pointer < ::user::interaction > puserinteractionOld(as_child(m_pinteractionOwner.m_p));

      if (puserinteractionOld && static_cast < ::user::interaction_base * >(puserinteractionOld.m_p) != pinteractionOwner)
      {

         try
         {

            if (puserinteractionOld->m_puserinteractionaOwned)
            {

               puserinteractionOld->m_puserinteractionaOwned->erase(this);

            }

         }
         catch (...)
         {

         }

      }

      m_pinteractionOwner = pinteractionOwner;

      auto puserinteractionNew = dynamic_cast < ::user::interaction * >(pinteractionOwner);

      if (::is_set(puserinteractionNew))
      {

         puserinteractionNew->on_become_owner(this);

      }

      return puserinteractionOld;

   }


   void interaction::on_become_owner(::user::interaction *)
   {

   }


   long long interaction::add_owned(::user::interaction * puserinteraction)
   {

      if (!m_puserinteractionaOwned)
      {

         m_puserinteractionaOwned = ::pointer < ::pointer_array < ::user::interaction > >::adopt(new ::pointer_array < ::user::interaction >());

      }

      auto cBefore = m_puserinteractionaOwned->get_count();

      m_puserinteractionaOwned->add(puserinteraction);

      return cBefore;

   }


   void interaction::create_user_thread(::pointer < ::user::thread > & puserthread)
   {

      if (::is_null(m_pcontext))
      {

         throw ::exception(::e_status(-2), "create_user_thread: the element has no context");

      }

      puserthread = ::pointer < ::user::thread >::adopt(new ::user::thread());

      puserthread->initialize(this);

      puserthread->initialize_user_thread(windowing_window());

      ::task_start_attributes attributes;

      attributes.m_iPriority = 50;

      puserthread->create_thread_synchronously(attributes);

      m_pcontext->add_task(puserthread);

   }


   void interaction::create_graphics_thread(::pointer < ::user::graphics_thread > & pgraphicsthread)
   {

      auto pfactory = ::factory::process_factory();

      auto pitem = ::is_set(pfactory) ? pfactory->get_item(::factory::key_of < ::user::graphics_thread >()) : nullptr;

      if (!::factory::has_item(pitem))
      {

         throw ::exception(::e_status(-2), "create_graphics_thread: no factory for the graphics thread");

      }

      auto pparticle = pitem->__call__create_particle();

      pgraphicsthread.move_assign(pparticle);

      if (!pgraphicsthread)
      {

         throw ::exception(::e_status(-2), "create_graphics_thread: the factory made no graphics thread");

      }

      pgraphicsthread->initialize(this);

      pgraphicsthread->initialize_graphics_thread(this);

   }


   void interaction::pre_translate_relay(::message::message * pmessage, ::user::interaction * puserinteractionFrom)
   {

      if (puserinteractionFrom == this)
      {

         return;

      }

      try
      {

         pre_translate_hook(pmessage);

      }
      catch (...)
      {

      }

      if (!m_bParentPreTranslate || pmessage->m_bHandled)
      {

         return;

      }

      auto puserinteractionParent = get_parent();

      if (::is_null(puserinteractionParent) || puserinteractionParent == puserinteractionFrom)
      {

         return;

      }

      try
      {

         puserinteractionParent->pre_translate_hook(pmessage);

      }
      catch (...)
      {

      }

   }


   void interaction::pre_translate_hook(::message::message * pmessage)
   {

      pmessage->m_uPreTranslate |= 1;

   }


   void interaction::set_move_size_state(int iState)
   {

      m_iMoveSizeState = iState;

   }


   void interaction::clear_move_size_state()
   {

      m_iMoveSizeState = 0;

   }


   void interaction::on_simple_command(::message::message * pmessage)
   {

      if (::is_null(pmessage))
      {

         return;

      }

      auto iCommand = (long long) (int) pmessage->m_wparam;

      if (iCommand == SIMPLE_COMMAND_HANDLED)
      {

         pmessage->m_bHandled = true;

      }

      if (iCommand == SIMPLE_COMMAND_HANDLED || iCommand == SIMPLE_COMMAND_TASK)
      {

         if (get_host_or_self() != this)
         {

            return;

         }

         auto pwindow = windowing_window();

         if (::is_set(pwindow) && pwindow->m_bSimpleCommandTask && is_created_in_tree(::user::e_layout_design) && m_iMoveSizeState == 0)
         {

            if (!m_ptaskSimpleCommand)
            {

               ::pointer < ::user::interaction > pinteraction(this);

               auto ptask = ::pointer < ::task >::adopt(new ::task());

               ptask->initialize(this);

               ptask->m_procedure = ::procedure_of([pinteraction]() { pinteraction->get_native_window_dpi(); });

               ptask->create_thread(false, {});

               m_ptaskSimpleCommand = ptask;

            }

         }
         else
         {

            ::user::interaction_lock lock(this);

            if (m_ptaskSimpleCommand)
            {

               m_ptaskSimpleCommand->set_flag(::e_flag_finishing);

               m_ptaskSimpleCommand.release();

            }

         }

      }

      if (!pmessage->m_bHandled && iCommand == SIMPLE_COMMAND_HANDLED_BY_ANY)
      {

         pmessage->m_bHandled = true;

      }

   }


   void interaction::set_simple_command_task(bool bOn)
   {

      auto puserinteractionTop = get_top_level();

      ::user::interaction_lock lock(puserinteractionTop);

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         throw ::exception(::e_status(-2), "set_simple_command_task: the element has no window");

      }

      if (pwindow->m_bSimpleCommandTask != bOn)
      {

         pwindow->m_bSimpleCommandTask = bOn;

         update_simple_command_task();

      }

   }


   bool interaction::window_flag_query()
   {

      auto pwindow = windowing_window();

      auto puserinteractionHost = ::is_set(pwindow) ? pwindow->host_interaction() : nullptr;

      return ::is_set(puserinteractionHost) && (puserinteractionHost->m_eflag & WINDOW_FLAG_SIMPLE_COMMAND) != 0;

   }


   void interaction::update_simple_command_task()
   {

      auto puserinteractionHost = get_host_or_self();

      if (::is_null(puserinteractionHost))
      {

         return;

      }

      if (!puserinteractionHost->window_flag_query())
      {

         set_simple_command_task(false);

         return;

      }

      puserinteractionHost->post_message(::e_message_simple_command, SIMPLE_COMMAND_TASK, 0);

   }


   void interaction::reposition_bars(const ::atom &, const ::atom &, const ::atom & atomLeftOver, int iMode, ::rectangle_i32 & rectangleBorder, const ::rectangle_i32 & rectangleClient, bool bStretch)
   {

      if (!is_created_with_parent())
      {

         return;

      }

      auto rectangle = rectangleClient.is_empty() ? get_client_rectangle(::user::e_layout_sketch) : rectangleClient;

      if (rectangle.is_empty())
      {

         return;

      }

      ::user::docking_record dockingrecord;

      dockingrecord.m_rectangle = rectangle;

      dockingrecord.m_bStretch = bStretch;

      ::pointer < ::user::interaction > puserinteractionLeftOver;

      ::pointer_array < ::user::interaction > interactionaChild;

      for (auto p = first_child(); ::is_set(p); p = next_sibling(p))
      {

         if (auto puserinteractionChild = dynamic_cast < ::user::interaction * >(p))
         {

            interactionaChild.add(puserinteractionChild);

         }

      }

      for (auto & puserinteractionChild : interactionaChild)
      {

         if (puserinteractionChild->get_id() == atomLeftOver)
         {

            puserinteractionLeftOver = puserinteractionChild;

            continue;

         }

         // Synchronous and in process: the record's address never leaves the element's channel.
         puserinteractionChild->route_through_channel(::e_message_docking, 0, (long long) &dockingrecord);

      }

      const int iBaseMode = iMode & ~0x8000;

      if (iBaseMode == 1)
      {

         rectangleBorder = bStretch ? dockingrecord.m_rectangle : ::rectangle_i32{ 0, 0, dockingrecord.m_sizeTotal.cx, dockingrecord.m_sizeTotal.cy };

         return;

      }

      const bool bLeftOverId = !(atomLeftOver.m_etype == ::e_atom_null || atomLeftOver.m_etype == ::e_atom_empty || (atomLeftOver.is_text() && !atomLeftOver.has_text()));

      if (!bLeftOverId || !puserinteractionLeftOver)
      {

         return;

      }

      if (iBaseMode == 2)
      {

         dockingrecord.m_rectangle.left += rectangleBorder.left;

         dockingrecord.m_rectangle.top += rectangleBorder.top;

         dockingrecord.m_rectangle.right -= rectangleBorder.right;

         dockingrecord.m_rectangle.bottom -= rectangleBorder.bottom;

      }

      if (iMode & 0x8000)
      {

         return;

      }

      puserinteractionLeftOver->place(dockingrecord.m_rectangle, ::user::e_layout_sketch);

      puserinteractionLeftOver->display(::e_display_normal);

   }


   void interaction::handle_topic(::topic * ptopic, ::handler_context *)
   {

      if (::is_null(ptopic))
      {

         return;

      }

      if (is_integer_topic(ptopic, TOPIC_STYLE) || is_integer_topic(ptopic, TOPIC_STYLE_CHANGE))
      {

         refresh_after_style_topic();

         return;

      }

      if (is_integer_topic(ptopic, TOPIC_REDRAW) || is_integer_topic(ptopic, TOPIC_SYSTEM_REDRAW) || ptopic->m_atom == m_id)
      {

         if (m_eflag & e_flag_creation_finished)
         {

            redraw_all();

         }

      }

   }


   bool interaction::refresh_after_style_topic()
   {

      try
      {

         if (!mark_sketch_changed())
         {

            return false;

         }

      }
      catch (...)
      {

         return false;

      }

      try
      {

         redraw_all();

      }
      catch (...)
      {

         return false;

      }

      return true;

   }


   bool interaction::mark_sketch_changed()
   {

      auto & state = m_layout.sketch();

      state.m_bChanged = true;

      state.m_bChangedSet = true;

      return true;

   }


   void interaction::redraw_all()
   {

      set_need_redraw({}, {});

      post_redraw();

   }


} // namespace user
