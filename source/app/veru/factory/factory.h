#pragma once


#include "veru/collection/pair_map.h"
#include "veru/factory/factory_item.h"


struct critical_section;
namespace veru { class library; }


namespace factory
{


   // The table from an interface's key to the item that makes its implementation.
   class factory :
      public ::pair_map < ::atom, ::pointer < ::factory::factory_item_interface > >
   {
   public:


      using item_pointer = ::pointer < ::factory::factory_item_interface >;


      ::atom m_atom;
      ::pointer < ::veru::library > m_plibrary;
      ::critical_section * m_pcriticalsection = nullptr;
      ::string m_str;


      factory();
      ~factory() override;


      virtual ::pointer < ::particle > create_particle(const ::atom & atom);
      virtual bool has_factory_item(const ::atom & atom);


      // The entry of the key, inserted empty when missing; entries are never removed.
      item_pointer & get_factory_item(const ::atom & atom);

      // A counted copy of the entry's item, taken under the lock (lookups race with registrations).
      item_pointer get_item(const ::atom & atom);

      // Entries of the other factory replace this one's; empty entries of the other are skipped.
      void merge(::factory::factory * pfactory);

      void enter_lock();
      void leave_lock();


      // Registration: TYPE becomes what this factory makes for BASE (the last registration wins).
      template < typename TYPE, typename BASE, ::factory::enum_storage STORAGE = ::factory::e_storage_plain >
      void add_factory_item()
      {

         register_item(::factory::key_of < BASE >(), item_pointer::adopt(new (::std::nothrow) ::factory::factory_item < TYPE, BASE, STORAGE >()));

      }


      // Raises error_no_factory without an item; an object that is not a BASE gives an empty result.
      template < typename BASE >
      ::pointer < BASE > create(::particle * pparticleInitializer)
      {

         auto pparticle = create_initialized(::factory::key_of < BASE >(), pparticleInitializer);

         return ::pointer < BASE >(static_cast < ::pointer < ::particle > && >(pparticle));

      }


      // Each miss is traced as a warning of this factory, then thrown.
      template < typename BASE >
      void construct(::pointer < BASE > & p)
      {

         auto atom = ::factory::key_of < BASE >();

         auto pparticle = create_checked(atom);

         p.move_assign(pparticle);

         if (!p)
         {

            fail_construct("Created element is not of the base type \"", atom);

         }

      }


   protected:


      // An empty item (failed allocation) empties the entry.
      void register_item(const ::atom & atom, const item_pointer & pitem);
      void merge_entries(::factory::factory * pfactorySource);
      ::pointer < ::particle > create_initialized(const ::atom & atom, ::particle * pparticleInitializer);
      ::pointer < ::particle > create_checked(const ::atom & atom);
      [[noreturn]] void fail_construct(const char * pszMessage, const ::atom & atom);


   };


   // The checked creation into the caller's pointer: "Factory hasn't creator", "Couldn't
   // __call__create_particle" and "Created element is not of the base type", each traced as a
   // warning of the map before it is thrown.
   template < typename BASE >
   void create(::factory::factory * pfactory, ::pointer < BASE > & p)
   {

      pfactory->construct(p);

   }


   // The typed lookup: the entry of TYPE's key, inserted empty when missing.
   template < typename TYPE >
   ::pointer < ::factory::factory_item_interface > & get_factory_item(::factory::factory * pfactory)
   {

      return pfactory->get_factory_item(::factory::key_of < TYPE >());

   }


} // namespace factory
