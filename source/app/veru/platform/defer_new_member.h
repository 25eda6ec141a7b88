#pragma once


#include "veru/exception/no_memory.h"
#include "veru/object/pointer.h"

#include <new>


// A new object for the member (the one it held is released), initialized with the owner;
// no_memory when it cannot be made.
template < typename TYPE >
TYPE * new_member(::particle * pparticleOwner, ::pointer < TYPE > & p)
{

   auto pnew = new (::std::nothrow) TYPE();

   if (!pnew)
   {

      throw ::no_memory();

   }

   p = ::pointer < TYPE >::initialize_new(pparticleOwner, pnew);

   return p;

}


// The member's object, made and initialized with the owner on first request; no_memory when it cannot be made.
template < typename TYPE >
TYPE * defer_new_member(::particle * pparticleOwner, ::pointer < TYPE > & p)
{

   if (p)
   {

      return p;

   }

   return new_member(pparticleOwner, p);

}
