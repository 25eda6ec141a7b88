#pragma once


#include "veru/object/subparticle.h"


// Minimal holder of a callable until the function-object classes are built: a
// procedure (function<void()>) calls its callable's `call`.
template < typename SIGNATURE >
class function
{
public:


   void * m_pReservedA = nullptr;
   void * m_pReservedB = nullptr;
   ::pointer < ::subparticle > m_pbase;


   function() = default;


   explicit function(const ::pointer < ::subparticle > & pbase) : m_pbase(pbase) {}


   bool is_set() const { return m_pbase.is_set(); }


   void operator()() const
   {

      if (m_pbase.is_set())
      {

         m_pbase->call(0, 0, 0);

      }

   }


};
