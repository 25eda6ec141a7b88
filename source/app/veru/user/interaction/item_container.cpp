#include "veru/user/interaction/item_container.h"

#include "veru/collection/pointer_array.h"
#include "veru/exception/no_memory.h"
#include "veru/exception/throw_exception.h"

#include <limits>


item_container::item_container() = default;


item_container::~item_container() = default;


::collection::count item_container::get_item_count()
{

   if (!m_pitema)
   {

      return 0;

   }

   return m_pitema->get_count();

}


void item_container::erase_all_items()
{

   if (!m_pitema)
   {

      return;

   }

   m_pitema->erase_all();

}


void item_container::set_item_at(::collection::index iPosition, ::item * pitem)
{

   if (iPosition < 0)
   {

      throw ::exception(::e_status(-2));

   }

   auto & itema = item_array();

   // Grown first: a refused growth leaves the item's index as it was.
   if (itema.get_count() <= iPosition)
   {

      if (iPosition == ::std::numeric_limits < ::collection::index >::max())
      {

         ::throw_exception(::error_too_large);

      }

      itema.set_size(iPosition + 1);

   }

   pitem->m_iItem = iPosition;

   itema[iPosition] = pitem;

}


void item_container::add_item_with_index(::item * pitem)
{

   auto & itema = item_array();

   pitem->m_iItem = itema.get_count();

   itema.add(pitem);

}


::pointer < ::item > item_container::create_item(::enum_element eelement, long long iItem)
{

   auto pitem = ::pointer < ::item >::initialize_new(this, new ::item(eelement, iItem));

   if (!pitem)
   {

      throw ::no_memory();

   }

   add_item(pitem);

   return pitem;

}


::collection::index item_container::add_item(::item * pitem)
{

   return item_array().add(pitem);

}


::collection::index item_container::find_item_index(const ::atom & atom)
{

   if (!m_pitema)
   {

      return -1;

   }

   auto & itema = *m_pitema;

   auto c = itema.get_count();

   if (atom.m_etype == 0)
   {

      return atom.m_iId >= 0 && atom.m_iId < c ? atom.m_iId : -1;

   }

   for (::collection::index i = 0; i < c; i++)
   {

      auto pitem = itema[i].m_p;

      if (!pitem)
      {

         continue;

      }

      if (atom.m_etype == 13 ? pitem->m_eelement == (::enum_element) atom.m_iId : pitem->m_id == atom)
      {

         return i;

      }

   }

   return -1;

}


long long item_container::container_item_index()
{

   return m_iItem;

}


::collection::index item_container::find_item_position(const ::item * pitem)
{

   if (!m_pitema || ::is_null(pitem))
   {

      return -1;

   }

   return m_pitema->find_first(pitem);

}


::item * item_container::find_item_by_atom(const ::atom & atom)
{

   auto i = find_item_index(atom);

   if (i < 0)
   {

      return nullptr;

   }

   return (*m_pitema)[i].m_p;

}


::pointer < ::item > item_container::get_item_by_atom(const ::atom & atom)
{

   return find_item_by_atom(atom);

}


bool item_container::has_item_by_atom(const ::atom & atom)
{

   return find_item_by_atom(atom) != nullptr;

}


::pointer < ::item > item_container::find_item(::enum_element eelement, long long iItem)
{

   if (!m_pitema)
   {

      return {};

   }

   for (auto & pitem : *m_pitema)
   {

      if (pitem && pitem->m_eelement == eelement && pitem->m_iItem == iItem)
      {

         return pitem;

      }

   }

   return {};

}


::pointer < ::item > item_container::get_item(::enum_element eelement, long long iItem)
{

   auto pitem = find_item(eelement, iItem);

   if (pitem)
   {

      return pitem;

   }

   return create_item(eelement, iItem);

}


bool item_container::is_state_a_item(::item * pitem)
{

   auto pitemState = state_a_item();

   return pitemState && pitemState.m_p == pitem;

}


::pointer < ::item > item_container::state_a_item()
{

   auto c = enumerated_item_count();

   for (::collection::index i = 0; i < c; i++)
   {

      auto pitem = enumerated_item(i);

      if (pitem && is_state_a_item(pitem))
      {

         return pitem;

      }

   }

   return {};

}


bool item_container::is_state_b_item(::item * pitem)
{

   auto pitemState = state_b_item();

   return pitemState && pitemState.m_p == pitem;

}


::pointer < ::item > item_container::state_b_item()
{

   auto c = enumerated_item_count();

   for (::collection::index i = 0; i < c; i++)
   {

      auto pitem = enumerated_item(i);

      if (pitem && is_state_b_item(pitem))
      {

         return pitem;

      }

   }

   return {};

}


void item_container::item_hook_a()
{

}


void item_container::item_hook_b()
{

}


::pointer < ::item > item_container::enumerated_item(::collection::index)
{

   return {};

}


::collection::count item_container::enumerated_item_count()
{

   return 0;

}


::pointer_array < ::item > & item_container::item_array()
{

   if (!m_pitema)
   {

      auto pitema = new ::pointer_array < ::item >();

      if (::is_null(pitema))
      {

         throw ::no_memory();

      }

      m_pitema = ::pointer < ::pointer_array < ::item > >::initialize_new(this, pitema);

   }

   return *m_pitema;

}
