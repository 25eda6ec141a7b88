#pragma once


#include "veru/factory/factory_item_interface.h"
#include "veru/factory/type_key.h"

#include <cstddef>
#include <new>
#include <type_traits>


namespace factory
{


   // How an item gets the storage of what it makes: some classes count on members that
   // no constructor sets reading zero.
   enum enum_storage
   {
      e_storage_plain,
      e_storage_zero_filled,
   };


   void zero_fill(void * pStorage, ::size_t iSize);


   // TYPE built in zero bytes of the given storage, as its item with e_storage_zero_filled does.
   template < typename TYPE >
   TYPE * construct_zero_filled(void * pStorage)
   {

      ::factory::zero_fill(pStorage, sizeof(TYPE));

      return new (pStorage) TYPE;

   }


   [[noreturn]] void throw_not_of_base_type();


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


      // The new object as BASE, holding its creation reference only.
      ::pointer < BASE > create_as_base()
      {

         return create();

      }


      ::pointer < ::particle > __call__create_particle() override
      {

         auto p = create_as_base();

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
   // A TYPE that is not a BASE is looked at as one at run time: when that fails, the new
   // object is released and resource_exception is thrown.
   template < typename TYPE, typename BASE, ::factory::enum_storage STORAGE = ::factory::e_storage_plain >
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

         auto p = new_object();

         if (!p)
         {

            return {};

         }

         if constexpr (::std::is_base_of_v < BASE, TYPE >)
         {

            return ::pointer < BASE >::adopt(p);

         }
         else
         {

            auto pbase = dynamic_cast < BASE * >(static_cast < ::particle * >(p));

            if (!pbase)
            {

               {

                  auto pRelease = ::pointer < TYPE >::adopt(p);

               }

               ::factory::throw_not_of_base_type();

            }

            return ::pointer < BASE >::adopt(pbase);

         }

      }


   protected:


      TYPE * new_object()
      {

         if constexpr (STORAGE == ::factory::e_storage_zero_filled)
         {

            auto pStorage = ::operator new(sizeof(TYPE), ::std::nothrow);

            if (!pStorage)
            {

               return nullptr;

            }

            try
            {

               return ::factory::construct_zero_filled < TYPE >(pStorage);

            }
            catch (...)
            {

               ::operator delete(pStorage);

               throw;

            }

         }
         else
         {

            return new (::std::nothrow) TYPE();

         }

      }


   };


} // namespace factory
