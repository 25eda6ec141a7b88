#pragma once


#include "veru/collection/count.h"
#include "veru/object/particle.h"
#include "veru/string/range.h"

#include <cstdlib>
#include <new>


template < typename TYPE >
class list_node
{
public:


   list_node * m_next;
   list_node * m_previous;
   TYPE m_element;


};


template < typename TYPE >
class list_iterator
{
public:


   list_node < TYPE > * m_pnode;


   TYPE & operator *() const { return m_pnode->m_element; }
   TYPE * operator ->() const { return &m_pnode->m_element; }
   list_iterator & operator ++() { m_pnode = m_pnode->m_next; return *this; }
   bool operator == (const list_iterator & iterator) const { return m_pnode == iterator.m_pnode; }


};


// A doubly linked list. The range holds the first node (m_begin) and the last node itself (m_end).
// Nodes come from the run-time allocator, not the framework heaps.
template < typename TYPE, typename ARG_TYPE = ::collection::argument_of < TYPE > >
class list :
   virtual public ::particle,
   public ::range < list_node < TYPE > * >
{
public:


   using node = list_node < TYPE >;
   using iterator = list_iterator < TYPE >;


   ::collection::count m_count = 0;


   list() = default;
   list(const list &) = delete;
   list & operator = (const list &) = delete;


   ~list() override
   {

      clear();

   }


   node * first_node() const { return this->m_begin; }
   node * last_node() const { return this->m_end; }
   ::collection::count get_count() const { return m_count; }
   bool is_empty() const { return m_count <= 0; }
   bool has_element() const { return m_count > 0; }

   iterator begin() const { return { this->m_begin }; }
   iterator end() const { return { nullptr }; }


   node * add_tail(ARG_TYPE t)
   {

      auto pnode = allocate_node(t);

      pnode->m_previous = this->m_end;

      if (this->m_end)
      {

         this->m_end->m_next = pnode;

      }
      else
      {

         this->m_begin = pnode;

      }

      this->m_end = pnode;

      m_count++;

      return pnode;

   }


   // Moves the first element into t and frees its node; false, t untouched, when empty.
   bool pick_head(TYPE & t)
   {

      auto pnode = this->m_begin;

      if (!pnode)
      {

         return false;

      }

      // Moved before unlinking: a throwing move leaves the list as it was.
      t = static_cast < TYPE && >(pnode->m_element);

      unlink(pnode);

      free_node(pnode);

      return true;

   }


   void clear()
   {

      auto pnode = this->m_begin;

      while (pnode)
      {

         auto pnodeNext = pnode->m_next;

         free_node(pnode);

         pnode = pnodeNext;

      }

      this->m_begin = nullptr;
      this->m_end = nullptr;
      m_count = 0;

   }


protected:


   static node * allocate_node(ARG_TYPE t)
   {

      auto pnode = (node *) ::malloc(sizeof(node));

      if (!pnode)
      {

         throw std::bad_alloc();

      }

      pnode->m_next = nullptr;
      pnode->m_previous = nullptr;

      try
      {

         ::new ((void *) &pnode->m_element) TYPE(t);

      }
      catch (...)
      {

         ::free(pnode);

         throw;

      }

      return pnode;

   }


   static void free_node(node * pnode)
   {

      pnode->m_element.~TYPE();

      ::free(pnode);

   }


   void unlink(node * pnode)
   {

      if (pnode == this->m_begin)
      {

         this->m_begin = pnode->m_next;

      }

      if (pnode->m_previous)
      {

         pnode->m_previous->m_next = pnode->m_next;

      }

      if (pnode == this->m_end)
      {

         this->m_end = pnode->m_previous;

      }

      if (pnode->m_next)
      {

         pnode->m_next->m_previous = pnode->m_previous;

      }

      pnode->m_next = nullptr;
      pnode->m_previous = nullptr;

      m_count--;

   }


};


// Removal by value: elements compare by their first 8 bytes (the value of an integer or raw
// pointer, the object of a pointer<T>).
template < typename TYPE, typename ARG_TYPE = ::collection::argument_of < TYPE >, typename BASE = ::list < TYPE, ARG_TYPE > >
class comparable_eq_list :
   public BASE
{
public:


   using typename BASE::node;


   // Removes the first equal element from pnodePosition (null: the first node) up to pnodeEnd
   // (exclusive, null: the end); pnodePosition is left on the node after the removed one.
   bool erase(ARG_TYPE t, node *& pnodePosition, node * pnodeEnd = nullptr)
   {

      for (auto pnode = pnodePosition ? pnodePosition : this->m_begin; pnode && pnode != pnodeEnd; pnode = pnode->m_next)
      {

         if (same_first_word(pnode->m_element, t))
         {

            pnodePosition = pnode->m_next;

            this->unlink(pnode);

            BASE::free_node(pnode);

            return true;

         }

      }

      return false;

   }


   bool erase(ARG_TYPE t)
   {

      node * pnodePosition = nullptr;

      return erase(t, pnodePosition);

   }


   // Repeats erase from where the last removal left off; returns how many were removed.
   ::collection::count erase_all(ARG_TYPE t, node * pnodePosition = nullptr, node * pnodeEnd = nullptr)
   {

      ::collection::count cErased = 0;

      while (erase(t, pnodePosition, pnodeEnd))
      {

         cErased++;

         // The last node went: a null position would mean the first node again.
         if (!pnodePosition)
         {

            break;

         }

      }

      return cErased;

   }


protected:


   static bool same_first_word(const TYPE & a, const TYPE & b)
   {

      unsigned long long uA = 0;
      unsigned long long uB = 0;

      constexpr auto uSize = sizeof(TYPE) < 8 ? sizeof(TYPE) : 8;

      __builtin_memcpy(&uA, (const void *) &a, uSize);
      __builtin_memcpy(&uB, (const void *) &b, uSize);

      return uA == uB;

   }


};


// Order-based operations are not needed yet; the layer keeps the family's shape.
template < typename TYPE, typename ARG_TYPE = ::collection::argument_of < TYPE >, typename BASE = ::comparable_eq_list < TYPE, ARG_TYPE > >
class comparable_list :
   public BASE
{
};
