#include "veru/user/interaction/interaction.h"

#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/task/task.h"
#include "veru/user/interaction/display_name.h"
#include "veru/user/interaction/display_word.h"
#include "veru/windowing/window.h"
#include "veru/windowing/window_and_draw_lock.h"
#include "veru/windowing/windowing_display.h"
#include "veru/windowing/windowing_service.h"

#include <cstring>
#include <mutex>


namespace user
{


   namespace
   {


      // The children list of the element's base part as full elements, or null.
      ::pointer_array < ::veru::user::interaction > * children_of(::user::interaction * pinteraction)
      {

         return pinteraction->m_pinteractionaChild.m_p;

      }


      ::user::interaction * as_interaction(::veru::user::interaction * pinteraction)
      {

         return dynamic_cast < ::user::interaction * >(pinteraction);

      }


      // Bounds included on all four sides. Wide coordinates: a point moved by an offset may lie
      // past the ends of the integers, and then outside every rectangle.
      bool contains_with_edges(const ::rectangle_i32 & rectangle, long long x, long long y)
      {

         return x >= rectangle.left && x <= rectangle.right && y >= rectangle.top && y <= rectangle.bottom;

      }


      bool contains_with_edges(const ::rectangle_i32 & rectangle, const ::point_i32 & point)
      {

         return contains_with_edges(rectangle, point.x, point.y);

      }


      bool is_empty_id(const ::atom & atom)
      {

         return atom.m_etype == ::e_atom_null || atom.m_etype == ::e_atom_empty || (atom.is_text() && !atom.has_text());

      }


   } // namespace


   host_window_lock::host_window_lock(::user::interaction * pinteraction) :
      m_pwindow(::is_set(pinteraction) ? pinteraction->windowing_window() : nullptr)
   {

      if (m_pwindow)
      {

         m_pwindow->m_mutexWindow.lock();

      }

   }


   host_window_lock::~host_window_lock()
   {

      if (m_pwindow)
      {

         m_pwindow->m_mutexWindow.unlock();

      }

   }


   ::user::element * interaction::window()
   {

      return windowing_window();

   }


   ::windowing::window * interaction::windowing_window()
   {

      auto puserinteractionTop = get_top_level();

      if (::is_null(puserinteractionTop))
      {

         return nullptr;

      }

      if (puserinteractionTop != this)
      {

         return puserinteractionTop->windowing_window();

      }

      // Read under the leaf lock its exchange takes: any thread may ask while it is let go of.
      std::lock_guard lock(m_mutexNativeWindow);

      return m_pwindow.m_p;

   }


   ::veru::windowing::window * interaction::veru_windowing_window()
   {

      // Never made on demand: the element's native window comes with its creation.
      return windowing_window();

   }


   ::user::interaction * interaction::get_top_level()
   {

      auto puserinteraction = this;

      while (puserinteraction->m_puserinteractionParent)
      {

         puserinteraction = puserinteraction->m_puserinteractionParent;

      }

      // A child whose parent is gone has no top level of its own.
      if (puserinteraction == this && (m_uFlags & ::veru::user::interaction::e_flag_hosted))
      {

         return nullptr;

      }

      return puserinteraction;

   }


   ::user::interaction * interaction::get_parent()
   {

      if (m_eflag & e_flag_parent_link_only)
      {

         return nullptr;

      }

      return m_puserinteractionParent.m_p;

   }


   ::user::element * interaction::get_parent_element()
   {

      return get_parent();

   }


   bool interaction::has_parent_link()
   {

      return m_puserinteractionParent.is_set();

   }


   ::user::interaction * interaction::get_host()
   {

      // The window held and its host read once: on other threads meanwhile the element's
      // destroy may let go of its window, and the window's end clears its host.
      auto pwindow = held_native_window();

      auto puserinteractionHost = pwindow ? pwindow->host_interaction() : nullptr;

      if (::is_set(puserinteractionHost))
      {

         return puserinteractionHost;

      }

      return get_host_or_self();

   }


   ::user::interaction * interaction::get_host_or_self()
   {

      auto puserinteractionParent = m_puserinteractionParent.m_p;

      // A link to itself is repaired, not followed.
      if (puserinteractionParent == this)
      {

         m_puserinteractionParent.release();

         return nullptr;

      }

      if (::is_null(puserinteractionParent) || m_bHostBoundary)
      {

         return this;

      }

      return puserinteractionParent->get_host_or_self();

   }


   ::user::element * interaction::get_host_window_of_thread()
   {

      auto puserinteractionHost = get_host_or_self();

      if (::is_null(puserinteractionHost))
      {

         return nullptr;

      }

      return puserinteractionHost->held_native_window().m_p;

   }


   bool interaction::may_set_parent(::user::interaction *)
   {

      return true;

   }


   void interaction::on_before_change_parent()
   {

   }


   void interaction::on_after_set_parent()
   {

   }


   void interaction::on_before_become_top_level()
   {

   }


   ::user::interaction * interaction::set_parent(::user::interaction * puserinteractionParent)
   {

      if (::is_null(puserinteractionParent) && !m_puserinteractionParent)
      {

         return nullptr;

      }

      if (::is_set(puserinteractionParent) && is_ancestor_of(puserinteractionParent, true))
      {

         return m_puserinteractionParent.m_p;

      }

      if (!may_set_parent(puserinteractionParent))
      {

         return m_puserinteractionParent.m_p;

      }

      on_before_change_parent();

      ::pointer < ::user::interaction > puserinteractionPrevious(m_puserinteractionParent);

      if (::is_set(puserinteractionParent))
      {

         on_set_parent(puserinteractionParent);

         on_after_set_parent();

         return puserinteractionPrevious;

      }

      on_detach_from_parent();

      m_bDetachedFromParent = true;

      on_set_parent(nullptr);

      if (m_eflag & e_flag_before_top_level_hook)
      {

         on_before_become_top_level();

      }

      create_window();

      on_after_set_parent();

      return puserinteractionPrevious;

   }


   void interaction::on_detach_from_parent()
   {

      create_native_window_object();

   }


   void interaction::create_native_window_object()
   {

      ::pointer < ::veru::windowing::window > pwindowMade;

      try
      {

         ::factory::__øconstruct(this, ::factory::process_factory(), pwindowMade);

      }
      catch (const ::exception &)
      {

      }

      // The built-in layer's own window hosts no element of this layer.
      ::pointer < ::windowing::window > pwindow = pwindowMade;

      if (!pwindow)
      {

         throw ::exception(::e_status(-2), "create_native_window_object: no native window for the element");

      }

      pwindow->set_host_interaction(this);

      exchange_native_window(pwindow);

   }


   void interaction::trace_set_parent_block(const char * pszText)
   {

      trace_information_format("%.67s", "-------------------------------------------------------------------------");

      trace_information_format("%s", "");

      trace_information_format("%s", "");

      trace_information_format("%s", pszText);

      trace_information_format("%s", "");

      trace_information_format("%s", "");

   }


   bool interaction::on_set_parent(::user::interaction * puserinteractionParent)
   {

      if (puserinteractionParent == m_puserinteractionParent.m_p)
      {

         trace_set_parent_block("interaction::on_set_parent (xxxx1)");

         return false;

      }

      if (::is_set(puserinteractionParent) && is_ancestor_of(puserinteractionParent, true))
      {

         trace_set_parent_block("interaction::on_set_parent (xxxx2)");

         return false;

      }

      ::pointer < ::user::interaction > pinteractionHold(this);

      auto puserinteractionOld = m_puserinteractionParent.m_p;

      if (::is_set(puserinteractionOld))
      {

         trace_set_parent_block("interaction::on_set_parent (erase)");

         try
         {

            // Unlinking takes the window's drawing mutex too.
            ::windowing::window_and_draw_lock lock(puserinteractionOld->windowing_window());

            if (puserinteractionOld->m_pinteractionaChild)
            {

               puserinteractionOld->m_pinteractionaChild->erase(this);

            }

         }
         catch (...)
         {

         }

      }

      m_puserinteractionParent = puserinteractionParent;

      m_pinteractionParent = puserinteractionParent;

      if (::is_set(puserinteractionParent))
      {

         try
         {

            puserinteractionParent->on_add_child(this);

         }
         catch (...)
         {

            trace_set_parent_block("interaction::on_set_parent (xxxxxx3)");

         }

      }

      return true;

   }


   bool interaction::on_add_child(::user::interaction * puserinteractionChild)
   {

      ::user::host_window_lock lock(this);

      if (puserinteractionChild->m_pparticleInherited.m_p != m_pparticleInherited.m_p)
      {

         puserinteractionChild->m_pparticleInherited = m_pparticleInherited;

      }

      if (!m_pinteractionaChild)
      {

         m_pinteractionaChild = ::pointer < ::pointer_array < ::veru::user::interaction > >::adopt(new ::pointer_array < ::veru::user::interaction >());

      }

      m_pinteractionaChild->add(puserinteractionChild);

      return true;

   }


   void interaction::destroy_children()
   {

      ::pointer < ::pointer_array < ::veru::user::interaction > > pchildren;

      {

         ::user::host_window_lock lock(this);

         pchildren = m_pinteractionaChild;

         m_pinteractionaChild.release();

      }

      if (!pchildren)
      {

         return;

      }

      for (auto & pchild : *pchildren)
      {

         auto puserinteractionChild = as_interaction(pchild);

         if (::is_set(puserinteractionChild))
         {

            destroy_child_window(puserinteractionChild);

         }

      }

   }


   void interaction::destroy_child_window(::user::interaction * puserinteractionChild)
   {

      try
      {

         puserinteractionChild->destroy_window();

      }
      catch (...)
      {

      }

   }


   ::atom interaction::get_id()
   {

      return m_id;

   }


   bool interaction::has_id()
   {

      return !is_empty_id(m_id);

   }


   ::atom interaction::assign_id(const ::atom & atom)
   {

      m_id = atom;

      return m_id;

   }


   void interaction::assign_default_child_id(::user::interaction * puserinteractionChild)
   {

      if (::is_null(puserinteractionChild) || !is_empty_id(puserinteractionChild->m_id))
      {

         return;

      }

      ::user::host_window_lock lock(this);

      for (int i = 1; i <= 1000; i++)
      {

         ::string strCandidate;

         strCandidate.format("%s_%d", "", i);

         ::atom atomCandidate(strCandidate);

         bool bTaken = false;

         if (auto pchildren = children_of(this))
         {

            for (auto & pchild : *pchildren)
            {

               if (pchild && pchild->m_id == atomCandidate)
               {

                  bTaken = true;

                  break;

               }

            }

         }

         if (!bTaken)
         {

            puserinteractionChild->m_id = atomCandidate;

            return;

         }

      }

   }


   ::string interaction::get_id_text()
   {

      return m_id.as_string() + "_";

   }


   long long interaction::get_kind_value()
   {

      return -1;

   }


   ::user::interaction * interaction::find_child_by_id(const ::atom & atom, long long iKind, int iDepth)
   {

      ::user::host_window_lock lock(this);

      auto pchildren = children_of(this);

      if (!pchildren)
      {

         return nullptr;

      }

      for (auto i = pchildren->get_count() - 1; i >= 0; i--)
      {

         auto puserinteractionChild = as_interaction(pchildren->element_at(i));

         if (::is_set(puserinteractionChild) && puserinteractionChild->m_id == atom && (iKind < 0 || puserinteractionChild->get_kind_value() == iKind))
         {

            return puserinteractionChild;

         }

      }

      if (iDepth == 0)
      {

         return nullptr;

      }

      for (auto i = pchildren->get_count() - 1; i >= 0; i--)
      {

         auto puserinteractionChild = as_interaction(pchildren->element_at(i));

         if (::is_null(puserinteractionChild))
         {

            continue;

         }

         auto puserinteractionFound = puserinteractionChild->find_child_by_id(atom, iKind, iDepth < 0 ? -1 : iDepth - 1);

         if (::is_set(puserinteractionFound))
         {

            return puserinteractionFound;

         }

      }

      return nullptr;

   }


   ::user::element * interaction::find_child_element_by_id(const ::atom & atom, long long iKind, int iDepth)
   {

      return find_child_by_id(atom, iKind, iDepth);

   }


   ::user::interaction * interaction::find_by_id(const ::atom & atom, long long iKind, int iDepth)
   {

      for (auto pelement = get_first_child_navigation(); ::is_set(pelement); pelement = get_previous_child_navigation(pelement))
      {

         auto puserinteraction = dynamic_cast < ::user::interaction * >(pelement);

         if (::is_null(puserinteraction))
         {

            continue;

         }

         if (puserinteraction->m_id == atom && (iKind < 0 || puserinteraction->get_kind_value() == iKind))
         {

            return puserinteraction;

         }

         if (iDepth != 0)
         {

            auto puserinteractionFound = puserinteraction->find_by_id(atom, iKind, iDepth < 0 ? -1 : iDepth - 1);

            if (::is_set(puserinteractionFound))
            {

               return puserinteractionFound;

            }

         }

      }

      return nullptr;

   }


   ::string interaction::get_main_name()
   {

      return "main";

   }


   bool interaction::is_shown_display(::enum_display edisplay)
   {

      return ((int) edisplay > 0 && edisplay != ::e_display_iconic) || edisplay == ::e_display_undefined;

   }


   ::rectangle_i32 interaction::get_rectangle(::user::enum_layout elayout)
   {

      return m_layout.state(elayout).rectangle();

   }


   ::rectangle_i32 interaction::get_client_rectangle(::user::enum_layout elayout)
   {

      return m_layout.state(elayout).client_rectangle();

   }


   ::rectangle_i32 interaction::get_screen_rectangle(::user::enum_layout elayout)
   {

      auto rectangle = get_rectangle(elayout);

      auto puserinteractionParent = get_parent();

      auto pwindow = windowing_window();

      if (::is_null(puserinteractionParent) || ::is_null(pwindow))
      {

         return rectangle;

      }

      ::point_i32 point{ rectangle.left, rectangle.top };

      pwindow->client_to_host(puserinteractionParent, point);

      pwindow->client_to_screen(point);

      return { point.x, point.y, point.x + rectangle.width(), point.y + rectangle.height() };

   }


   void interaction::set_display(::user::enum_layout elayout, ::enum_display edisplay)
   {

      ::user::write_display(m_layout.state(elayout), edisplay);

      ::string strType(type_name());

      if (strType == "user::list_box")
      {

         auto pwindowing = ::windowing::system_windowing();

         const bool bShown = ::is_set(pwindowing) ? pwindowing->is_visible_display(edisplay) : is_shown_display(edisplay);

         trace_information_format(bShown ? "showing user::list_box" : "hiding user::list_box");

      }
      else if (::strstr(strType.c_str(), "main_frame"))
      {

         trace_information_format("main_frame %d %s", (int) elayout, ::display_name(edisplay).c_str());

      }

   }


   bool interaction::set_layout_display(::enum_display edisplay, ::user::enum_layout elayout)
   {

      ::user::write_display(m_layout.state(elayout), edisplay);

      return true;

   }


   ::enum_display interaction::get_state_display(::user::enum_layout elayout)
   {

      return m_layout.state(elayout).m_edisplay;

   }


   bool interaction::is_point_inside(const ::point_i32 & point)
   {

      auto puserinteractionParent = get_parent();

      if (::is_set(puserinteractionParent) && !puserinteractionParent->is_visible_in_state(::user::e_layout_design))
      {

         return false;

      }

      if (!is_shown_display(get_state_display(::user::e_layout_design)))
      {

         return false;

      }

      // The right and bottom edges count as inside.
      return contains_with_edges(get_rectangle(::user::e_layout_window), point);

   }


   ::user::element * interaction::get_child_at(const ::point_i32 & point)
   {

      return get_child_at(point, false);

   }


   ::user::element * interaction::get_child_at(const ::point_i32 & point, bool bSkipAncestorTest)
   {

      if (!bSkipAncestorTest)
      {

         auto puserinteractionParent = get_parent();

         if (::is_set(puserinteractionParent) && !puserinteractionParent->is_created_in_tree(::user::e_layout_sketch))
         {

            return nullptr;

         }

      }

      if (!is_created_in_tree(::user::e_layout_sketch) || !is_point_inside(point))
      {

         return nullptr;

      }

      for (auto pelement = get_first_child_navigation(); ::is_set(pelement); pelement = get_previous_child_navigation(pelement))
      {

         auto puserinteractionChild = dynamic_cast < ::user::interaction * >(pelement);

         auto pelementHit = ::is_set(puserinteractionChild) ? puserinteractionChild->get_child_at(point, true) : nullptr;

         if (::is_set(pelementHit))
         {

            return pelementHit;

         }

      }

      return this;

   }


   ::user::element * interaction::get_first_child_navigation()
   {

      return nullptr;

   }


   ::user::element * interaction::get_previous_child_navigation(::user::element *)
   {

      return nullptr;

   }


   ::user::element * interaction::get_next_child_navigation(::user::element *)
   {

      return nullptr;

   }


   ::windowing::display * interaction::get_display()
   {

      // The system's windowing department, whichever back-end class made it: the program's is
      // the native one, whose display is the framework's.
      auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

      if (::is_null(psystem) || !psystem->m_pwindowing)
      {

         return nullptr;

      }

      return dynamic_cast < ::windowing::display * >(psystem->m_pwindowing->display());

   }


   void interaction::walk_pre_translate_tree(::message::message * pmessage)
   {

      if (!(pmessage->m_uPreTranslate & 1))
      {

         pre_translate_hook(pmessage);

         if (pmessage->m_bHandled)
         {

            return;

         }

         pmessage->m_uPreTranslate |= 1;

      }

      if (pmessage->m_bHandled)
      {

         return;

      }

      for (auto pelement = get_first_child_navigation(); ::is_set(pelement); pelement = get_next_child_navigation(pelement))
      {

         auto puserinteractionChild = dynamic_cast < ::user::interaction * >(pelement);

         if (::is_null(puserinteractionChild))
         {

            continue;

         }

         try
         {

            puserinteractionChild->walk_pre_translate_tree(pmessage);

         }
         catch (...)
         {

         }

         if (pmessage->m_bHandled)
         {

            return;

         }

      }

   }


   ::user::interaction * interaction::child_at_point(const ::point_i32 & pointHost)
   {

      ::pointer < ::user::interaction > puserinteraction(this);

      long long x = pointHost.x;

      long long y = pointHost.y;

      while (puserinteraction->is_shown_display(puserinteraction->get_state_display(::user::e_layout_design)))
      {

         auto & stateDesign = puserinteraction->m_layout.design();

         x -= stateDesign.m_point.x;

         y -= stateDesign.m_point.y;

         ::user::interaction * puserinteractionHit = nullptr;

         {

            ::user::host_window_lock lock(puserinteraction);

            auto pchildren = children_of(puserinteraction);

            for (auto i = pchildren ? pchildren->get_count() - 1 : -1; i >= 0; i--)
            {

               auto puserinteractionChild = as_interaction(pchildren->element_at(i));

               if (::is_null(puserinteractionChild) || !is_shown_display(puserinteractionChild->get_state_display(::user::e_layout_design)))
               {

                  continue;

               }

               if (contains_with_edges(puserinteractionChild->get_rectangle(::user::e_layout_window), x, y))
               {

                  puserinteractionHit = puserinteractionChild;

                  break;

               }

            }

         }

         if (::is_null(puserinteractionHit))
         {

            break;

         }

         puserinteraction = puserinteractionHit;

      }

      return puserinteraction;

   }


   ::user::interaction * interaction::direct_child_at_point(const ::point_i32 & pointHost)
   {

      ::user::host_window_lock lock(this);

      // Children stand in this element's scrolled client; a top level's host point already is
      // in its client.
      const auto pointOffset = client_to_host_offset(::user::e_layout_design);

      const long long x = (long long) pointHost.x - pointOffset.x;

      const long long y = (long long) pointHost.y - pointOffset.y;

      auto pchildren = children_of(this);

      if (!pchildren)
      {

         return nullptr;

      }

      for (auto & pchild : *pchildren)
      {

         auto puserinteractionChild = as_interaction(pchild);

         if (::is_null(puserinteractionChild) || !is_shown_display(puserinteractionChild->get_state_display(::user::e_layout_design)))
         {

            continue;

         }

         if (contains_with_edges(puserinteractionChild->get_rectangle(::user::e_layout_design), x, y))
         {

            return puserinteractionChild;

         }

      }

      return nullptr;

   }


   bool interaction::is_visible_in_state(::user::enum_layout elayout)
   {

      for (auto p = this; ::is_set(p); p = p->get_parent())
      {

         if (!is_shown_display(p->get_state_display(elayout)))
         {

            return false;

         }

      }

      return true;

   }


   bool interaction::is_created_in_tree(::user::enum_layout elayout)
   {

      auto puserinteractionParent = get_parent();

      if (::is_set(puserinteractionParent) && !puserinteractionParent->is_created_in_tree(elayout))
      {

         return false;

      }

      auto edisplay = get_state_display(elayout);

      return (m_eflag & e_flag_created) && !(m_eflag & e_flag_hidden_override) && ((int) edisplay > 0 || edisplay == ::e_display_undefined);

   }


   bool interaction::is_point_in_host_rectangle(const ::point_i32 & point, ::user::enum_layout elayout)
   {

      auto rectangle = get_client_rectangle(elayout);

      ::point_i32 pointTopLeft{ rectangle.left, rectangle.top };

      auto pwindow = windowing_window();

      if (::is_set(pwindow))
      {

         pwindow->client_to_host(this, pointTopLeft);

      }

      return contains_with_edges({ pointTopLeft.x, pointTopLeft.y, pointTopLeft.x + rectangle.width(), pointTopLeft.y + rectangle.height() }, point);

   }


   bool interaction::is_point_in_parent_rectangle(const ::point_i32 & point, ::user::enum_layout elayout)
   {

      return contains_with_edges(get_rectangle(elayout), point);

   }


   bool interaction::is_point_in_client_size(const ::point_i32 & point)
   {

      return contains_with_edges(get_client_rectangle(::user::e_layout_design), point);

   }


   void interaction::client_to_host(::point_i32 & point)
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         throw ::exception(::e_status(-2));

      }

      pwindow->client_to_host(this, point);

   }


   void interaction::host_to_client(::point_i32 & point)
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         throw ::exception(::e_status(-2));

      }

      pwindow->host_to_client(this, point);

   }


   bool interaction::window_point_conversion(::point_i32 & point)
   {

      auto pwindow = windowing_window();

      return ::is_set(pwindow) && pwindow->point_conversion(this, point);

   }


   void interaction::screen_to_client(::point_i32 & point)
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         return;

      }

      pwindow->screen_to_client(point);

      pwindow->host_to_client(this, point);

   }


   void interaction::get_scroll_offset(::user::enum_layout, double & dx, double & dy)
   {

      dx = 0.0;

      dy = 0.0;

   }


   void interaction::get_own_scroll_offset(double & dx, double & dy)
   {

      double x = 0.0;

      double y = 0.0;

      get_scroll_offset(::user::e_layout_design, x, y);

      dx = m_bOffsetX ? x : 0.0;

      dy = m_bOffsetY ? y : 0.0;

   }


   void interaction::get_tree_scroll_offset(::user::enum_layout elayout, double & dx, double & dy)
   {

      dx = 0.0;

      dy = 0.0;

      for (auto p = this; ::is_set(p); p = p->get_parent())
      {

         double x = 0.0;

         double y = 0.0;

         p->get_scroll_offset(elayout, x, y);

         dx += p->m_bOffsetX ? x : 0.0;

         dy += p->m_bOffsetY ? y : 0.0;

      }

   }


   void interaction::get_parents_scroll_offset(::user::enum_layout elayout, double & dx, double & dy)
   {

      dx = 0.0;

      dy = 0.0;

      auto puserinteractionParent = get_parent();

      if (::is_set(puserinteractionParent))
      {

         puserinteractionParent->get_tree_scroll_offset(elayout, dx, dy);

      }

   }


} // namespace user
