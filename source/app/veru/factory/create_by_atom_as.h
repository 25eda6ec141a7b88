#pragma once


#include "veru/factory/construct.h"


namespace factory
{


   // The object of the type the atom names, made through the factory and initialized with the
   // initializer, when it is a TYPE; empty for an unregistered type or another kind of object.
   template < typename TYPE >
   ::pointer < TYPE > create_by_atom_as(::particle * pparticleInitializer, const ::atom & atom, ::factory::factory * pfactory)
   {

      ::pointer < ::particle > pparticle;

      try
      {

         ::factory::create_by_atom(pparticleInitializer, pparticle, atom, pfactory);

      }
      catch (...)
      {

         return {};

      }

      return ::pointer < TYPE >(dynamic_cast < TYPE * >(pparticle.get()));

   }


} // namespace factory
