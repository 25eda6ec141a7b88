#pragma once


#include "veru/factory/factory_item_interface.h"
#include "veru/factory/type_key.h"

#include <new>


namespace factory
{


   // The items of one interface: hands out what create makes as a plain particle.
   template < typename BASE >
   class factory_item_base :
      public ::factory::factory_item_interface
   {
   public:


      ::string base_type_name() override
      {

         return ::factory::key_of < BASE >().as_string();

      }


      ::pointer < ::particle > __call__create_particle() override
      {

         auto p = create();

         return ::pointer < ::particle >(static_cast < ::pointer < BASE > && >(p));

      }


      void delete_object(::particle * pparticle) override
      {

         if (::is_null(pparticle))
         {

            return;

         }

         delete pparticle;

      }


      virtual ::pointer < BASE > create() = 0;


   };


   // Creates TYPE as the most derived object and hands it out as BASE with its first reference.
   template < typename TYPE, typename BASE >
   class factory_item :
      public ::factory::factory_item_base < BASE >
   {
   public:


      ::string implementation_type_name() override
      {

         return ::factory::key_of < TYPE >().as_string();

      }


      ::pointer < BASE > create() override
      {

         BASE * p = new (::std::nothrow) TYPE();

         return ::pointer < BASE >::adopt(p);

      }


   };


} // namespace factory
