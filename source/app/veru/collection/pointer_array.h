#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/object/subparticle.h"


template < typename TYPE >
using pointer_array_base = ::comparable_array < ::pointer < TYPE >, const TYPE *, ::comparable_eq_array < ::pointer < TYPE >, const TYPE *, ::array < ::pointer < TYPE >, const TYPE *, ::typed::def < ::pointer < TYPE > >, ::heap::typed_memory < ::pointer < TYPE >, 2 >, 0x2000 > > >;


// Owning pointers; finalizing the array finalizes and lets go of every element.
template < typename TYPE >
class pointer_array :
   public ::pointer_array_base < TYPE >
{
public:


   using base_pointer_array = ::pointer_array_base < TYPE >;
   using base_pointer_array::add;
   using base_pointer_array::erase;
   using base_pointer_array::clear;


   pointer_array() = default;


   ::collection::index add(TYPE * p)
   {

      ::pointer < TYPE > pointer(p);

      return base_pointer_array::add(pointer);

   }


   // Storage and count stay: every element is finalized and released (left null).
   void free_all() override
   {

      for (auto & pointer : *this)
      {

         if (pointer.m_p && pointer.m_pparticle)
         {

            pointer.m_pparticle->finalize();

            pointer.release();

         }

      }

   }


   long long finalize() override
   {

      free_all();

      return ::e_flag_finalized;

   }


   // Later elements move back by one; an index below 0 or past the end is refused.
   void insert_at(::collection::index iIndex, TYPE * p)
   {

      auto c = this->get_count();

      if (iIndex < 0 || iIndex > c)
      {

         ::throw_exception(::error_index_out_of_bounds);

      }

      this->set_size(c + 1);

      for (::collection::index i = c; i > iIndex; i--)
      {

         this->m_begin[i] = static_cast < ::pointer < TYPE > && >(this->m_begin[i - 1]);

      }

      this->m_begin[iIndex] = p;

   }


   // A negative index counts from the end (raised to 0 if still negative); past the end is refused.
   ::collection::index erase_at(::collection::index iIndex)
   {

      auto c = this->get_count();

      if (iIndex < 0)
      {

         iIndex += c;

         if (iIndex < 0)
         {

            iIndex = 0;

         }

      }

      if (iIndex >= c)
      {

         ::throw_exception(::error_index_out_of_bounds);

      }

      this->m_begin[iIndex].release();

      this->close_gap(iIndex, 1);

      return iIndex;

   }


   // Removes every element that holds the object; returns how many.
   ::collection::count erase(const TYPE * p)
   {

      if (::is_null(p))
      {

         return 0;

      }

      ::collection::count cErased = 0;

      for (::collection::index i = this->find_first(p); i >= 0; i = this->find_first(p, i))
      {

         erase_at(i);

         cErased++;

      }

      return cErased;

   }


   // The last element, removed from the array; null when empty.
   ::pointer < TYPE > pop()
   {

      if (this->is_empty())
      {

         return {};

      }

      ::pointer < TYPE > pointer(this->last());

      erase_at(-1);

      return pointer;

   }


   void clear()
   {

      // A pointer's release lets no exception escape, so one failing element cannot stop the loop.
      for (auto & pointer : *this)
      {

         pointer.release();

      }

      base_pointer_array::clear();

   }


   void erase_all()
   {

      for (auto & pointer : *this)
      {

         pointer.release();

      }

      this->set_size(0);

   }


};
