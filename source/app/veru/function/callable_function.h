#pragma once


#include "veru/function/function.h"

#include <utility>


// A function body with arguments and a result that runs any callable.
template < typename CALLABLE, typename RESULT, typename... ARGUMENTS >
class callable_function :
   public ::function_base_3 < RESULT, ARGUMENTS... >
{
public:


   CALLABLE m_callable;


   explicit callable_function(CALLABLE callable) : m_callable(std::move(callable)) {}


   RESULT operator()(ARGUMENTS... arguments) override { return m_callable(arguments...); }


};


template < typename SIGNATURE >
struct callable_function_of;


template < typename RESULT, typename... ARGUMENTS >
struct callable_function_of < RESULT(ARGUMENTS...) >
{

   template < typename CALLABLE >
   static ::function < RESULT(ARGUMENTS...) > make(CALLABLE callable)
   {

      return ::function < RESULT(ARGUMENTS...) >(::pointer < ::subparticle >::adopt(new ::callable_function < CALLABLE, RESULT, ARGUMENTS... >(std::move(callable))));

   }

};


// function_of < bool(const char *) >([](const char * psz) { ... })
template < typename SIGNATURE, typename CALLABLE >
::function < SIGNATURE > function_of(CALLABLE callable)
{

   return ::callable_function_of < SIGNATURE >::make(std::move(callable));

}
