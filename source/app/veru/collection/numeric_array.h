#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/collection/raw_array.h"


// Arrays of numbers: new slots are left unset unless a fill is given.
template < typename TYPE, int t_iTypeFlags = 0x2000 >
class numeric_array :
   public ::comparable_array < TYPE, TYPE, ::comparable_eq_array < TYPE, TYPE, ::raw_array < TYPE, TYPE, ::typed::nodef < TYPE >, ::heap::typed_memory < TYPE, 2 >, t_iTypeFlags > > >
{
public:


   using base_comparable = ::comparable_array < TYPE, TYPE, ::comparable_eq_array < TYPE, TYPE, ::raw_array < TYPE, TYPE, ::typed::nodef < TYPE >, ::heap::typed_memory < TYPE, 2 >, t_iTypeFlags > > >;


   using base_comparable::base_comparable;


};
