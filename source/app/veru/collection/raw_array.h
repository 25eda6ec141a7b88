#pragma once


#include "veru/collection/array_base_quantum.h"
#include "veru/heap/typed_memory.h"
#include "veru/object/particle.h"


// Storage for scalars and plain records, with slots handed out unconstructed.
template < typename TYPE, typename ARG_TYPE, typename TYPED, typename MEMORY, int t_iTypeFlags >
class raw_array_quantum :
   public ::array_base_quantum < TYPE, ARG_TYPE, TYPED, MEMORY, t_iTypeFlags >
{
public:


   using base_array = ::array_base_quantum < TYPE, ARG_TYPE, TYPED, MEMORY, t_iTypeFlags >;


   raw_array_quantum() = default;
   raw_array_quantum(const raw_array_quantum & a) : base_array(a) {}
   raw_array_quantum(raw_array_quantum && a) noexcept : base_array(static_cast < base_array && >(a)) {}


   raw_array_quantum & operator = (const raw_array_quantum & a) { base_array::operator = (a); return *this; }
   raw_array_quantum & operator = (raw_array_quantum && a) noexcept { base_array::operator = (static_cast < base_array && >(a)); return *this; }


   // The new last slot, its bytes unset.
   virtual TYPE * new_element()
   {

      return new_elements(1);

   }


   // The first of c new slots, their bytes unset.
   virtual TYPE * new_elements(::collection::count c)
   {

      auto cOld = this->set_size(this->get_count() + c, ::collection::e_no_construct);

      return this->m_begin + cOld;

   }


};


// A reference-counted raw array; finalizing it leaves its elements in place.
template < typename TYPE, typename ARG_TYPE = ::collection::argument_of < TYPE >, typename TYPED = ::typed::rawcopy < TYPE >, typename MEMORY = ::heap::typed_memory < TYPE, 2 >, int t_iTypeFlags = 0x2000 >
class raw_array :
   virtual public ::particle,
   public ::raw_array_quantum < TYPE, ARG_TYPE, TYPED, MEMORY, t_iTypeFlags >
{
public:


   using base_raw_array = ::raw_array_quantum < TYPE, ARG_TYPE, TYPED, MEMORY, t_iTypeFlags >;


   raw_array() = default;
   // A copy is a new object: its count and flags start afresh, only the elements are copied.
   raw_array(const raw_array & a) : ::subparticle(), ::particle(), base_raw_array(a) {}
   raw_array(raw_array && a) noexcept : base_raw_array(static_cast < base_raw_array && >(a)) {}


   raw_array & operator = (const raw_array & a) { base_raw_array::operator = (a); return *this; }
   raw_array & operator = (raw_array && a) noexcept { base_raw_array::operator = (static_cast < base_raw_array && >(a)); return *this; }


};
