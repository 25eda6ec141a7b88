#pragma once


#include "veru/function/function_composite.h"


// For each call signature: the callable interface that implements it and the
// wrapper that adds a time-out to such a callable.
template < typename SIGNATURE >
struct function_signature;


// A procedure needs no interface of its own: any subparticle, called through `call`.
template <>
struct function_signature < void() >
{

   using base_interface = ::subparticle;
   using composite = ::function_composite_1;

};


template < typename RESULT >
struct function_signature < RESULT() >
{

   using base_interface = ::function_base_2 < RESULT >;
   using composite = ::function_composite_2 < RESULT >;

};


template < typename... ARGUMENTS >
struct function_signature < void(ARGUMENTS...) >
{

   using base_interface = ::function_base_4 < ARGUMENTS... >;
   using composite = ::function_composite_4 < ARGUMENTS... >;

};


template < typename RESULT, typename... ARGUMENTS >
struct function_signature < RESULT(ARGUMENTS...) >
{

   using base_interface = ::function_base_3 < RESULT, ARGUMENTS... >;
   using composite = ::function_composite_3 < RESULT, ARGUMENTS... >;

};
