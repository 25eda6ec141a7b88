#pragma once


#include "veru/function/add_particle_timeout.h"
#include "veru/function/function_base.h"


// Wraps a callable that cannot store a time-out, adding one.
template < typename BASE >
class function_composite_base :
   public ::add_particle_timeout < BASE >
{
public:


   ::pointer < BASE > m_pfunction;


   function_composite_base(BASE * pfunction, const ::veru::time & timeout) :
      ::add_particle_timeout < BASE >(timeout),
      m_pfunction(pfunction)
   {

   }


};


// A procedure: runs the wrapped callable protected, so that its failure stays inside.
class function_composite_1 :
   public ::function_composite_base < ::subparticle >
{
public:


   using ::function_composite_base < ::subparticle >::function_composite_base;


   void call(long long iA, long long iB, long long iC) override
   {

      if (m_pfunction.is_set())
      {

         m_pfunction->protected_run();

      }

   }


};


template < typename RESULT >
class function_composite_2 :
   public ::function_composite_base < ::function_base_2 < RESULT > >
{
public:


   using ::function_composite_base < ::function_base_2 < RESULT > >::function_composite_base;


   RESULT operator()() override
   {

      return (*this->m_pfunction)();

   }


};


template < typename RESULT, typename... ARGUMENTS >
class function_composite_3 :
   public ::function_composite_base < ::function_base_3 < RESULT, ARGUMENTS... > >
{
public:


   using ::function_composite_base < ::function_base_3 < RESULT, ARGUMENTS... > >::function_composite_base;


   RESULT operator()(ARGUMENTS... arguments) override
   {

      return (*this->m_pfunction)(arguments...);

   }


};


template < typename... ARGUMENTS >
class function_composite_4 :
   public ::function_composite_base < ::function_base_4 < ARGUMENTS... > >
{
public:


   using ::function_composite_base < ::function_base_4 < ARGUMENTS... > >::function_composite_base;


   void operator()(ARGUMENTS... arguments) override
   {

      if (this->m_pfunction.is_set())
      {

         (*this->m_pfunction)(arguments...);

      }

   }


};
