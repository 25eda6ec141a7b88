#pragma once


#include "veru/function/function.h"

#include <utility>


// A procedure body that runs any callable.
template < typename CALLABLE >
class callable_procedure :
   virtual public ::subparticle
{
public:


   CALLABLE m_callable;


   explicit callable_procedure(CALLABLE callable) : m_callable(std::move(callable)) {}


   void call(long long, long long, long long) override { m_callable(); }


};


template < typename CALLABLE >
::function < void() > procedure_of(CALLABLE callable)
{

   return ::function < void() >(::pointer < ::subparticle >::adopt(new ::callable_procedure < CALLABLE >(std::move(callable))));

}
