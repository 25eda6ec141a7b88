#pragma once


#include "veru/function/function.h"
#include "veru/function/function_base_4.h"

#include <utility>


// A function body with a result that runs any callable; its base is the interface the
// function of its signature calls through (without arguments that is function_base_2).
template < typename CALLABLE, typename RESULT, typename... ARGUMENTS >
class callable_function :
   public ::function_signature < RESULT(ARGUMENTS...) >::base_interface
{
public:


   CALLABLE m_callable;


   explicit callable_function(CALLABLE callable) : m_callable(std::move(callable)) {}


   RESULT operator()(ARGUMENTS... arguments) override { return m_callable(arguments...); }


};


// A body without a result: the function of a void signature calls it through function_base_4.
template < typename CALLABLE, typename... ARGUMENTS >
class callable_void_function :
   public ::function_base_4 < ARGUMENTS... >
{
public:


   CALLABLE m_callable;


   explicit callable_void_function(CALLABLE callable) : m_callable(std::move(callable)) {}


   void operator()(ARGUMENTS... arguments) override { m_callable(arguments...); }


};


template < typename SIGNATURE >
struct callable_function_of;


// Without arguments a procedure is a plain subparticle (procedure_of).
template < typename ARGUMENT, typename... ARGUMENTS >
struct callable_function_of < void(ARGUMENT, ARGUMENTS...) >
{

   template < typename CALLABLE >
   static ::function < void(ARGUMENT, ARGUMENTS...) > make(CALLABLE callable)
   {

      return ::function < void(ARGUMENT, ARGUMENTS...) >(::pointer < ::subparticle >::adopt(new ::callable_void_function < CALLABLE, ARGUMENT, ARGUMENTS... >(std::move(callable))));

   }

};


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
