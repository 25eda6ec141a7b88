#pragma once


#include "veru/collection/array.h"


// Operations by element equality, over an array or a raw array.
template < typename TYPE, typename ARG_TYPE = ::collection::argument_of < TYPE >, typename BASE = ::array < TYPE, ARG_TYPE > >
class comparable_eq_array :
   public BASE
{
public:


   using BASE::BASE;


   // The first element at or after iStart equal to t, or -1; a negative start counts from the end.
   ::collection::index find_first(ARG_TYPE t, ::collection::index iStart = 0) const
   {

      auto c = this->get_count();

      if (iStart < 0)
      {

         iStart += c;

      }

      for (::collection::index i = iStart < 0 ? 0 : iStart; i < c; i++)
      {

         if (this->m_begin[i] == t)
         {

            return i;

         }

      }

      return -1;

   }


   bool contains(ARG_TYPE t) const
   {

      return find_first(t) >= 0;

   }


   // The index of the new element, or -1 when an equal one is already there.
   ::collection::index add_unique(ARG_TYPE t)
   {

      if (contains(t))
      {

         return -1;

      }

      return this->add(t);

   }


   // Removes every element equal to t; returns how many.
   ::collection::count erase_all(ARG_TYPE t)
   {

      // t may be one of the elements about to go.
      const TYPE tErase(t);

      ::collection::count cErased = 0;

      for (auto i = find_first(tErase); i >= 0; i = find_first(tErase, i))
      {

         this->erase(i, 1);

         cErased++;

      }

      return cErased;

   }


};


// Adds the order of whole arrays: element by element, then the shorter one first.
template < typename TYPE, typename ARG_TYPE = ::collection::argument_of < TYPE >, typename BASE = ::comparable_eq_array < TYPE, ARG_TYPE > >
class comparable_array :
   public BASE
{
public:


   using BASE::BASE;


   int compare(const comparable_array & a) const
   {

      auto c = this->get_count();

      auto cOther = a.get_count();

      for (::collection::index i = 0; i < c && i < cOther; i++)
      {

         if (this->m_begin[i] < a.m_begin[i])
         {

            return -1;

         }

         if (a.m_begin[i] < this->m_begin[i])
         {

            return 1;

         }

      }

      return c < cOther ? -1 : (c > cOther ? 1 : 0);

   }


   bool operator == (const comparable_array & a) const { return compare(a) == 0; }


};
