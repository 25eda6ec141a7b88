#pragma once


#include "veru/object/function_base.h"
#include "veru/object/subparticle.h"


// Callable interfaces: one own operation each, the call operator. Every callable
// is a subparticle, so it is counted and has the root's call, run and time-out.


// R (): implementations supply the body.
template < typename RESULT >
class function_base_2 :
   virtual public ::subparticle
{
public:


   virtual RESULT operator()() = 0;


};


// R (ARGUMENTS...): implementations supply the body.
template < typename RESULT, typename... ARGUMENTS >
class function_base_3 :
   virtual public ::subparticle
{
public:


   virtual RESULT operator()(ARGUMENTS... arguments) = 0;


};
