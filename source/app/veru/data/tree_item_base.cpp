#include "veru/data/tree_item_base.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"


namespace data
{


   namespace
   {


      constexpr ::collection::count VISIBLE_COUNT_LIMIT = 65'536;


      // Moves the item's children, with their references, onto the stack of items to take apart.
      void take_children(::data::tree_item_base * pitem, ::data::tree_item_base_ptr_array & itemaPending)
      {

         pitem->for_each_child(::data::tree_item_predicate_of([&itemaPending](::data::tree_item_base * pitemChild)
         {

            itemaPending.add(pitemChild);

            return true;

         }));

         pitem->erase_children();

      }


      // Visible items below the start (the walk ends where the counter leaves the subtree).
      ::collection::count count_visible_descendants(::data::tree_item_base * pitemStart, ::collection::count cLimit)
      {

         long long iLevel = 0;

         ::collection::count c = 0;

         auto pitem = pitemStart->get_next_item(::data::e_traversal_visible, &iLevel);

         while (pitem && iLevel > 0)
         {

            c++;

            if (c >= cLimit)
            {

               return c;

            }

            pitem = pitem->get_next_item(::data::e_traversal_visible, &iLevel);

         }

         return c;

      }


   } // namespace


   tree_item_base::tree_item_base() = default;


   tree_item_base::~tree_item_base() = default;


   void tree_item_base::reset_tree_item_cache()
   {

      m_iIndexCache = -2;

   }


   void tree_item_base::reset_children_cache()
   {

      for_each_child(::data::tree_item_predicate_of([](::data::tree_item_base * pitem)
      {

         pitem->reset_tree_item_cache();

         return true;

      }));

   }


   void tree_item_base::appended_child(::data::tree_item_base * pitemChild)
   {

      pitemChild->m_iIndexCache = get_children_count() - 1;

   }


   bool tree_item_base::holds_by_parents(::data::tree_item_base * pitem)
   {

      for (auto pitemStep = pitem; pitemStep; )
      {

         if (pitemStep == this)
         {

            return true;

         }

         auto pitemParent = pitemStep->get_parent();

         if (!pitemParent)
         {

            return false;

         }

         auto iIndex = pitemStep->get_index();

         if (iIndex < 0 || iIndex >= pitemParent->get_children_count() || pitemParent->get_child_at(iIndex) != pitemStep)
         {

            // A kept index gone stale, or a parent that let the item go (whose link stays).
            pitemStep->reset_tree_item_cache();

            if (pitemStep->get_index() < 0)
            {

               return false;

            }

         }

         pitemStep = pitemParent;

      }

      return false;

   }


   bool tree_item_base::erase_item_from_parent()
   {

      auto pitemParent = get_parent();

      if (!pitemParent)
      {

         return true;

      }

      // The parent's reference may be the last one.
      ::pointer < ::data::tree_item_base > pitemThis(this);

      if (!pitemParent->contains_child(this))
      {

         set_parent(nullptr);

         return false;

      }

      pitemParent->_erase_child(this);

      pitemParent->reset_children_cache();

      set_parent(nullptr);

      return true;

   }


   ::data::tree_item_base * tree_item_base::_get_child_by_user_data(unsigned long long uUserData)
   {

      auto iIndex = find_child_index_if(::data::tree_item_predicate_of([uUserData](::data::tree_item_base * pitem)
      {

         return pitem->m_uUserData == uUserData;

      }));

      return iIndex < 0 ? nullptr : get_child_at(iIndex);

   }


   ::data::tree_item_base * tree_item_base::find_tree_item_by_user_data(unsigned long long uUserData)
   {

      for (auto pitem = get_next_in_tree(nullptr); pitem; pitem = pitem->get_next_in_tree(nullptr))
      {

         if (pitem->m_uUserData == uUserData)
         {

            return pitem;

         }

      }

      return nullptr;

   }


   void tree_item_base::_get_children(::data::tree_item_base_ptr_array & itema)
   {

      for_each_child(::data::tree_item_predicate_of([&itema](::data::tree_item_base * pitem)
      {

         itema.add(pitem);

         return true;

      }));

   }


   ::collection::count tree_item_base::get_children_count()
   {

      throw ::interface_only();

   }


   ::data::tree_item_base * tree_item_base::get_parent()
   {

      throw ::interface_only();

   }


   void tree_item_base::set_parent(::data::tree_item_base *)
   {

      throw ::interface_only();

   }


   ::collection::count tree_item_base::get_expandable_children_count()
   {

      ::collection::count c = 0;

      for_each_child(::data::tree_item_predicate_of([&c](::data::tree_item_base * pitem)
      {

         if (pitem->get_children_count() > 0)
         {

            c++;

         }

         return true;

      }));

      return c;

   }


   ::collection::count tree_item_base::get_visible_descendant_count()
   {

      return count_visible_descendants(this, -1ull >> 1);

   }


   ::data::tree_item_base * tree_item_base::_get_expandable_child(long long i)
   {

      long long iExpandable = 0;

      auto iIndex = find_child_index_if(::data::tree_item_predicate_of([i, &iExpandable](::data::tree_item_base * pitem)
      {

         if (pitem->get_children_count() <= 0)
         {

            return false;

         }

         if (iExpandable == i)
         {

            return true;

         }

         iExpandable++;

         return false;

      }));

      return iIndex < 0 ? nullptr : get_child_at(iIndex);

   }


   bool tree_item_base::_insert(::data::enum_relative erelative, ::data::tree_item_base * pitem)
   {

      if (!pitem)
      {

         return false;

      }

      // An ancestor of this item below it would make a cycle that every walk follows forever.
      // A lone item (no parent, no children), as a new one is, makes one only with itself:
      // looking for it through this item's whole subtree would cost the subtree's size.
      const bool bLone = !pitem->get_parent() && pitem->get_children_count() == 0;

      if (bLone ? pitem == this : (_contains(pitem) || pitem->_contains(this)))
      {

         throw ::exception();

      }

      // The item's former parent may hold its last reference.
      ::pointer < ::data::tree_item_base > pitemHold(pitem);

      switch (erelative)
      {
      case ::data::e_relative_first_child:
      case ::data::e_relative_last_child:
         return _insert_child(erelative, pitem);
      case ::data::e_relative_previous_sibling:
      case ::data::e_relative_next_sibling:
      case ::data::e_relative_last_sibling:
         return _insert_sibling(erelative, pitem);
      case ::data::e_relative_replace:
         return _replace(pitem);
      default:
         return false;
      }

   }


   bool tree_item_base::_insert_child(::data::enum_relative erelative, ::data::tree_item_base * pitem)
   {

      pitem->erase_item_from_parent();

      if (erelative == ::data::e_relative_first_child)
      {

         insert_child_at(0, pitem);

         reset_children_cache();

      }
      else
      {

         add_child(pitem);

         appended_child(pitem);

      }

      pitem->m_iLevel = m_iLevel + 1;

      pitem->set_parent(this);

      return true;

   }


   bool tree_item_base::_insert_sibling(::data::enum_relative erelative, ::data::tree_item_base * pitem)
   {

      auto pitemParent = get_parent();

      if (!pitemParent)
      {

         return false;

      }

      if (erelative != ::data::e_relative_last_sibling && pitemParent->find_child_index(this) < 0)
      {

         set_parent(nullptr);

         return false;

      }

      // Detached first, as the child forms do: otherwise two parents would list the item.
      pitem->erase_item_from_parent();

      if (erelative == ::data::e_relative_last_sibling)
      {

         pitemParent->add_child(pitem);

         pitemParent->appended_child(pitem);

      }
      else
      {

         auto iIndex = pitemParent->find_child_index(this);

         pitemParent->insert_child_at(erelative == ::data::e_relative_previous_sibling ? iIndex : iIndex + 1, pitem);

         pitemParent->reset_children_cache();

      }

      pitem->m_iLevel = m_iLevel;

      pitem->set_parent(pitemParent);

      return true;

   }


   bool tree_item_base::_replace(::data::tree_item_base * pitem)
   {

      auto pitemParent = get_parent();

      if (!pitemParent)
      {

         return false;

      }

      auto iIndex = pitemParent->find_child_index(this);

      if (iIndex < 0)
      {

         set_parent(nullptr);

         return false;

      }

      // The parent's slot holds this item's reference until set_child_at.
      ::pointer < ::data::tree_item_base > pitemThis(this);

      // Detached first, as the other forms do: otherwise two places would list the item. A
      // sibling before this item moves this item's index.
      pitem->erase_item_from_parent();

      iIndex = pitemParent->find_child_index(this);

      pitemParent->set_child_at(iIndex, pitem);

      pitemParent->reset_children_cache();

      pitem->set_parent(pitemParent);

      set_parent(nullptr);

      erase_tree_item();

      return true;

   }


   long long tree_item_base::calc_level()
   {

      if (m_iLevel < 0)
      {

         long long iLevel = 0;

         for (auto pitem = get_parent(); pitem; pitem = pitem->get_parent())
         {

            iLevel++;

         }

         m_iLevel = iLevel;

      }

      return m_iLevel;

   }


   long long tree_item_base::get_level()
   {

      return m_iLevel >= 0 ? m_iLevel : calc_level();

   }


   long long tree_item_base::get_index()
   {

      if (m_iIndexCache >= -1)
      {

         return m_iIndexCache;

      }

      auto pitemParent = get_parent();

      m_iIndexCache = pitemParent ? pitemParent->find_child_index(this) : -1;

      return m_iIndexCache;

   }


   ::data::tree_item_base * tree_item_base::get_previous_sibling()
   {

      m_bPreviousLooked = true;

      auto pitemParent = get_parent();

      if (!pitemParent)
      {

         return nullptr;

      }

      auto iIndex = get_index();

      return iIndex <= 0 ? nullptr : pitemParent->get_child_at(iIndex - 1);

   }


   ::data::tree_item_base * tree_item_base::get_next_sibling()
   {

      m_bNextLooked = true;

      auto pitemParent = get_parent();

      if (!pitemParent)
      {

         return nullptr;

      }

      auto iIndex = get_index();

      if (iIndex < 0 || iIndex >= pitemParent->get_children_count() - 1)
      {

         return nullptr;

      }

      return pitemParent->get_child_at(iIndex + 1);

   }


   ::data::tree_item_base * tree_item_base::get_first_child()
   {

      return get_children_count() > 0 ? get_child_at(0) : nullptr;

   }


   ::data::tree_item_base * tree_item_base::get_last_child()
   {

      auto c = get_children_count();

      return c > 0 ? get_child_at(c - 1) : nullptr;

   }


   ::data::tree_item_base * tree_item_base::get_previous_sibling_or_parent()
   {

      auto pitem = get_previous_sibling();

      return pitem ? pitem : get_parent();

   }


   ::data::tree_item_base * tree_item_base::get_previous()
   {

      return get_previous_sibling();

   }


   ::data::tree_item_base * tree_item_base::get_next()
   {

      return get_next_sibling();

   }


   ::data::tree_item_base * tree_item_base::get_next_skipping_children(long long * piLevel)
   {

      ::data::tree_item_base * pitem = this;

      while (true)
      {

         auto pitemNext = pitem->get_next_sibling();

         if (pitemNext)
         {

            return pitemNext;

         }

         pitem = pitem->get_parent();

         if (!pitem)
         {

            return nullptr;

         }

         if (piLevel)
         {

            (*piLevel)--;

         }

      }

   }


   ::data::tree_item_base * tree_item_base::get_first_child_or_next_sibling(long long * piLevel)
   {

      auto pitemChild = get_first_child();

      if (pitemChild)
      {

         if (piLevel)
         {

            (*piLevel)++;

         }

         return pitemChild;

      }

      return get_next_sibling();

   }


   ::data::tree_item_base * tree_item_base::get_next_in_tree(long long * piLevel)
   {

      auto pitemChild = get_first_child();

      if (pitemChild)
      {

         if (piLevel)
         {

            (*piLevel)++;

         }

         return pitemChild;

      }

      return get_next_skipping_children(piLevel);

   }


   ::data::tree_item_base * tree_item_base::get_child()
   {

      return get_first_child();

   }


   ::data::tree_item_base * tree_item_base::get_relative(::data::enum_relative erelative)
   {

      switch (erelative)
      {
      case ::data::e_relative_parent:
         return get_parent();
      case ::data::e_relative_first_child:
         return get_first_child();
      case ::data::e_relative_last_child:
         return get_last_child();
      case ::data::e_relative_first_sibling:
      {
         auto pitemParent = get_parent();
         return pitemParent ? pitemParent->get_first_child() : nullptr;
      }
      case ::data::e_relative_previous_sibling:
         return get_previous_sibling();
      case ::data::e_relative_next_sibling:
         return get_next_sibling();
      case ::data::e_relative_last_sibling:
      {
         auto pitemParent = get_parent();
         return pitemParent ? pitemParent->get_last_child() : nullptr;
      }
      default:
         return nullptr;
      }

   }


   ::data::tree_item_base * tree_item_base::get_next_item(::data::enum_traversal etraversal, long long * piLevel)
   {

      if (etraversal == ::data::e_traversal_all)
      {

         return get_next_in_tree(piLevel);

      }

      if (etraversal == ::data::e_traversal_visible)
      {

         return is_expanded() ? get_next_in_tree(piLevel) : get_next_skipping_children(piLevel);

      }

      return nullptr;

   }


   bool tree_item_base::_contains(::data::tree_item_base * pitem)
   {

      if (pitem == this)
      {

         return true;

      }

      bool bFound = false;

      for_each_child(::data::tree_item_predicate_of([pitem, &bFound](::data::tree_item_base * pitemChild)
      {

         bFound = pitemChild->_contains(pitem);

         return !bFound;

      }));

      return bFound;

   }


   ::data::tree_item_base * tree_item_base::get_visible_item(long long n, long long * piLevel)
   {

      if (n < 0)
      {

         return this;

      }

      long long iLevel = 0;

      if (!piLevel)
      {

         piLevel = &iLevel;

      }

      *piLevel = 0;

      // Each item walked is held, so that a change of the tree under the walk frees none.
      ::pointer < ::data::tree_item_base > pitem(this);

      for (long long i = 0; i <= n && pitem; i++)
      {

         pitem = pitem->get_next_item(::data::e_traversal_visible, piLevel);

      }

      return pitem.m_p;

   }


   long long tree_item_base::get_visible_index(::data::tree_item_base * pitem, long long * piLevel)
   {

      long long iLevel = 0;

      if (!piLevel)
      {

         piLevel = &iLevel;

      }

      *piLevel = 0;

      long long iWalked = 0;

      return visible_steps_to(pitem, piLevel, &iWalked);

   }


   long long tree_item_base::visible_steps_to(::data::tree_item_base * pitem, long long * piLevel, long long * piWalked)
   {

      *piWalked = 0;

      for (auto pitemStep = get_next_item(::data::e_traversal_visible, piLevel); pitemStep; pitemStep = pitemStep->get_next_item(::data::e_traversal_visible, piLevel))
      {

         (*piWalked)++;

         if (pitemStep == pitem)
         {

            return *piWalked - 1;

         }

      }

      return -1;

   }


   ::collection::count tree_item_base::get_visible_count()
   {

      return count_visible_descendants(this, VISIBLE_COUNT_LIMIT);

   }


   void tree_item_base::erase_tree_item()
   {

      ::pointer < ::data::tree_item_base > pitemThis(this);

      erase_tree_item_descendants();

      auto pitemParent = get_parent();

      if (pitemParent)
      {

         pitemParent->_erase_child(this);

      }

   }


   void tree_item_base::erase_tree_item_descendants()
   {

      // A stack, not recursion: a file may describe a tree deeper than the thread's stack.
      ::data::tree_item_base_ptr_array itemaPending;

      take_children(this, itemaPending);

      while (itemaPending.has_element())
      {

         auto pitem = itemaPending.pop();

         take_children(pitem, itemaPending);

         pitem->reset_tree_item_cache();

      }

      reset_tree_item_cache();

   }


   void tree_item_base::release_children_leaf_first()
   {

      ::data::tree_item_base_ptr_array itemaPending;

      take_children(this, itemaPending);

      while (itemaPending.has_element())
      {

         auto pitem = itemaPending.pop();

         // Held elsewhere too, the item keeps its subtree.
         if (pitem->m_countReference == 1)
         {

            take_children(pitem, itemaPending);

         }

      }

   }


   void tree_item_base::_erase_child(::data::tree_item_base * pitemChild)
   {

      auto iIndex = find_child_index(pitemChild);

      if (iIndex < 0)
      {

         return;

      }

      erase_child_at(iIndex);

      reset_children_cache();

   }


   ::collection::index tree_item_base::find_child_index(::data::tree_item_base *)
   {

      throw ::interface_only();

   }


   bool tree_item_base::contains_child(::data::tree_item_base * pitemChild)
   {

      return find_child_index(pitemChild) >= 0;

   }


   ::data::tree_item_base * tree_item_base::get_child_at(::collection::index)
   {

      throw ::interface_only();

   }


   void tree_item_base::erase_child_at(::collection::index)
   {

      throw ::interface_only();

   }


   void tree_item_base::insert_child_at(::collection::index, ::data::tree_item_base *)
   {

      throw ::interface_only();

   }


   void tree_item_base::add_child(::data::tree_item_base *)
   {

      throw ::interface_only();

   }


   void tree_item_base::set_child_at(::collection::index, ::data::tree_item_base *)
   {

      throw ::interface_only();

   }


   void tree_item_base::erase_children()
   {

      throw ::interface_only();

   }


   void tree_item_base::for_each_child(const ::data::tree_item_predicate & predicate)
   {

      auto c = get_children_count();

      for (::collection::index i = 0; i < c; i++)
      {

         if (!predicate(get_child_at(i)))
         {

            return;

         }

      }

   }


   ::collection::index tree_item_base::find_child_index_if(const ::data::tree_item_predicate & predicate)
   {

      auto c = get_children_count();

      for (::collection::index i = 0; i < c; i++)
      {

         if (predicate(get_child_at(i)))
         {

            return i;

         }

      }

      return -1;

   }


   bool tree_item_base::is_expanded()
   {

      return (m_eflagTreeItem & ::data::e_flag_expanded) != 0;

   }


   bool tree_item_base::is_expandable()
   {

      return (m_eflagTreeItem & ::data::e_flag_expandable) != 0;

   }


   void tree_item_base::on_tree_item_expand()
   {

   }


   bool tree_item_base::is_ancestor_of(::data::tree_item_base * pitem)
   {

      return pitem && pitem->is_descendant_of(this);

   }


   bool tree_item_base::is_descendant_of(::data::tree_item_base * pitem)
   {

      if (!pitem)
      {

         return false;

      }

      for (auto pitemAncestor = get_parent(); pitemAncestor; pitemAncestor = pitemAncestor->get_parent())
      {

         if (pitemAncestor == pitem)
         {

            return true;

         }

      }

      return false;

   }


} // namespace data
