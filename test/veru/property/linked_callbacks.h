#pragma once


#include "veru/function/function.h"

#include <functional>


// Framework callbacks around test lambdas, for the check and text change lists.
template < typename CHANGE >
class linked_should_lambda :
   public ::function_base_3 < bool, CHANGE & >
{
public:


   std::function < bool(CHANGE &) > m_function;


   explicit linked_should_lambda(std::function < bool(CHANGE &) > function) : m_function(function) {}


   bool operator()(CHANGE & change) override { return m_function(change); }


};


template < typename CHANGE >
class linked_changed_lambda :
   public ::function_base_4 < CHANGE & >
{
public:


   std::function < void(CHANGE &) > m_function;


   explicit linked_changed_lambda(std::function < void(CHANGE &) > function) : m_function(function) {}


   void operator()(CHANGE & change) override { m_function(change); }


};


template < typename CHANGE >
::function < bool(CHANGE &) > linked_should(std::function < bool(CHANGE &) > function)
{

   return ::function < bool(CHANGE &) >(::pointer < ::subparticle >::adopt(new linked_should_lambda < CHANGE >(function)));

}


template < typename CHANGE >
::function < void(CHANGE &) > linked_changed(std::function < void(CHANGE &) > function)
{

   return ::function < void(CHANGE &) >(::pointer < ::subparticle >::adopt(new linked_changed_lambda < CHANGE >(function)));

}
