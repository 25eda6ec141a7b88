#pragma once


#include "veru/exception/throw_exception.h"
#include "veru/factory/factory.h"

#include <typeinfo>


namespace factory
{


   // The process factory (null while there is no platform object).
   ::factory::factory * process_factory();


   [[noreturn]] void throw_no_factory_for_type(::particle * pparticleCreator, const ::std::type_info & typeinfo);
   [[noreturn]] void throw_system_construct_failure(const char * pszFormat, const ::string & strFirst, const ::string & strSecond = {});


   // The common typed creation: the new BASE is initialized with its creator.
   template < typename BASE >
   void __øconstruct(::particle * pparticleCreator, ::factory::factory * pfactory, ::pointer < BASE > & p)
   {

      if (::is_null(pfactory))
      {

         ::throw_plain_exception();

      }

      auto pitem = pfactory->get_item(::factory::key_of < BASE >());

      if (!::factory::has_item(pitem))
      {

         ::factory::throw_no_factory_for_type(pparticleCreator, typeid(BASE));

      }

      auto pparticle = pitem->__call__create_particle();

      p.move_assign(pparticle);

      if (!p)
      {

         ::throw_plain_exception();

      }

      p->initialize(pparticleCreator);

   }


   // The system's form (its application): other texts, and the new object is not initialized.
   template < typename BASE >
   void system_construct(::factory::factory * pfactory, ::pointer < BASE > & p)
   {

      if (::is_null(pfactory))
      {

         ::throw_plain_exception();

      }

      auto strKey = ::factory::key_of < BASE >().as_string();

      auto pitem = pfactory->get_item(::factory::key_of < BASE >());

      if (!::factory::has_item(pitem))
      {

         ::factory::throw_system_construct_failure("matter::__øconstruct has failed to find factory_item for type \"%s\"", strKey);

      }

      auto pparticle = pitem->__call__create_particle();

      if (!pparticle)
      {

         ::factory::throw_system_construct_failure("matter::__øconstruct no memory to allocate implementation of type \"%ss\"", strKey);

      }

      ::string strMade(pparticle->type_name());

      p.move_assign(pparticle);

      if (!p)
      {

         ::factory::throw_system_construct_failure("matter::__øconstruct object(%s) is not of type \"%s\"", strMade, strKey);

      }

   }


   // Creation by a ready key, in the given factory or else the process factory.
   void create_by_atom(::particle * pparticleInitializer, ::pointer < ::particle > & p, const ::atom & atom, ::factory::factory * pfactory = nullptr);


} // namespace factory
