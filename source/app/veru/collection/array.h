#pragma once


#include "veru/collection/array_base_quantum.h"
#include "veru/heap/typed_memory.h"
#include "veru/object/particle.h"

#include <initializer_list>


// An array held as a plain member (for example an exception's error codes).
template < typename TYPE, typename ARG_TYPE = ::collection::argument_of < TYPE >, typename TYPED = ::typed::def < TYPE >, typename MEMORY = ::heap::typed_memory < TYPE, 2 >, int t_iTypeFlags = 0x2000 >
class array_non_particle :
   public ::array_base_quantum < TYPE, ARG_TYPE, TYPED, MEMORY, t_iTypeFlags >
{
public:


   using base_array = ::array_base_quantum < TYPE, ARG_TYPE, TYPED, MEMORY, t_iTypeFlags >;


   array_non_particle() = default;
   array_non_particle(const array_non_particle & a) : base_array(a) {}
   array_non_particle(array_non_particle && a) noexcept : base_array(static_cast < base_array && >(a)) {}


   array_non_particle(std::initializer_list < TYPE > list)
   {

      for (const auto & t : list)
      {

         this->add(t);

      }

   }


   ~array_non_particle() override
   {

      this->set_size(0);

   }


   array_non_particle & operator = (const array_non_particle & a) { base_array::operator = (a); return *this; }
   array_non_particle & operator = (array_non_particle && a) noexcept { base_array::operator = (static_cast < base_array && >(a)); return *this; }


};


// A reference-counted array: finalizing it empties it and frees its block.
template < typename TYPE, typename ARG_TYPE = ::collection::argument_of < TYPE >, typename TYPED = ::typed::def < TYPE >, typename MEMORY = ::heap::typed_memory < TYPE, 2 >, int t_iTypeFlags = 0x2000 >
class array :
   virtual public ::particle,
   public ::array_non_particle < TYPE, ARG_TYPE, TYPED, MEMORY, t_iTypeFlags >
{
public:


   using base_non_particle = ::array_non_particle < TYPE, ARG_TYPE, TYPED, MEMORY, t_iTypeFlags >;
   using typename base_non_particle::base_array;


   array() = default;
   // A copy is a new object: its count and flags start afresh, only the elements are copied.
   array(const array & a) : ::subparticle(), ::particle(), base_non_particle(a) {}
   array(array && a) noexcept : base_non_particle(static_cast < base_non_particle && >(a)) {}
   array(std::initializer_list < TYPE > list) : base_non_particle(list) {}


   array & operator = (const array & a) { base_non_particle::operator = (a); return *this; }
   array & operator = (array && a) noexcept { base_non_particle::operator = (static_cast < base_non_particle && >(a)); return *this; }


   void free_all() override
   {

      this->set_flag(::e_flag_finalized);

      base_array::free_all();

   }


   long long finalize() override
   {

      free_all();

      return ::e_flag_finalized;

   }


};
