#pragma once


#include "veru/factory/construct.h"


namespace factory
{


   // "No factory for type : 'class <name>'", traced as an error of the creator, then thrown.
   [[noreturn]] void throw_no_factory_for_class(::particle * pparticleCreator, const ::atom & atom);
   // The message and the type's name in double quotes, traced as a warning of the factory, then thrown.
   [[noreturn]] void throw_create_instance_failure(::factory::factory * pfactory, const char * pszMessage, const ::atom & atom);


   // The upper layers' typed creation in the process factory: a type without an entry is left
   // an empty one (a later registration fills it); the new TYPE is initialized with its creator.
   template < typename TYPE >
   void __construct_new(::particle * pparticleCreator, ::pointer < TYPE > & p)
   {

      auto pfactory = ::factory::process_factory();

      if (::is_null(pfactory))
      {

         ::throw_plain_exception();

      }

      // The lookup leaves an empty entry for a type without one.
      auto atom = ::factory::key_of < TYPE >();

      auto pitem = pfactory->get_item(atom);

      if (!::factory::has_item(pitem))
      {

         ::factory::throw_no_factory_for_class(pparticleCreator, atom);

      }

      auto pparticle = pitem->__call__create_particle();

      p.move_assign(pparticle);

      if (!p)
      {

         ::throw_plain_exception();

      }

      p->initialize(pparticleCreator);

   }


   // A component factory's TYPE into the caller's pointer, not initialized; on every failure
   // the caller's pointer stays as it was.
   template < typename TYPE >
   void create_instance(::factory::factory * pfactory, ::pointer < TYPE > & p)
   {

      // The lookup leaves an empty entry for a type without one.
      auto atom = ::factory::key_of < TYPE >();

      auto pitem = pfactory->get_item(atom);

      if (!::factory::has_item(pitem))
      {

         ::factory::throw_create_instance_failure(pfactory, "Factory hasn't creator for type \"", atom);

      }

      auto pparticle = pitem->__call__create_particle();

      if (!pparticle)
      {

         ::factory::throw_create_instance_failure(pfactory, "Couldn't __call__create_particle for type \"", atom);

      }

      ::pointer < TYPE > pNew;

      pNew.move_assign(pparticle);

      if (!pNew)
      {

         ::factory::throw_create_instance_failure(pfactory, "Created element is not of the base type \"", atom);

      }

      p = pNew;

   }


} // namespace factory
