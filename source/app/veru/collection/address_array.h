#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/collection/raw_array.h"


template < typename POINTER >
using address_array_base = ::comparable_array < POINTER, POINTER, ::comparable_eq_array < POINTER, POINTER, ::raw_array < POINTER, POINTER, ::allocator::zero < POINTER >, ::heap::typed_memory < POINTER, 2 >, 0x2000 > > >;


// Plain, non-owning pointers; new slots start null.
template < typename POINTER >
class address_array :
   public ::address_array_base < POINTER >
{
public:


   using ::address_array_base < POINTER >::address_array_base;


};
