#pragma once


#include "veru/exception/throw_exception.h"
#include "veru/function/function_signature.h"

#include <type_traits>


template < typename SIGNATURE >
class function;


// Holds one callable by counted pointer; copies share it.
template < typename RESULT, typename... ARGUMENTS >
class function < RESULT(ARGUMENTS...) >
{
public:


   using signature = ::function_signature < RESULT(ARGUMENTS...) >;
   using base_interface = typename signature::base_interface;
   using composite = typename signature::composite;


   void * m_pReservedA = nullptr;
   void * m_pReservedB = nullptr;
   ::pointer < ::subparticle > m_pbase;


   function() = default;
   function(const function & function) = default;
   function(function && function) noexcept = default;


   explicit function(const ::pointer < ::subparticle > & pbase) :
      m_pbase(pbase)
   {

   }


   function & operator = (const function & function) = default;
   function & operator = (function && function) noexcept = default;


   bool is_set() const { return m_pbase.is_set(); }


   // The held callable, or null.
   ::subparticle * get_callable() const { return m_pbase.m_pparticle; }


   bool operator == (const function & function) const { return get_callable() == function.get_callable(); }


   // With a time-out, a callable that cannot store one is wrapped.
   void set_subparticle(::subparticle * psubparticle, const ::veru::time & timeout = {})
   {

      if (::is_null(psubparticle))
      {

         m_pbase.release();

         return;

      }

      if (timeout.m_iSecond == 0 && timeout.m_iNanosecond == 0)
      {

         m_pbase.assign(psubparticle);

         return;

      }

      if (auto ptimeout = dynamic_cast < ::add_particle_timeout < base_interface > * >(psubparticle))
      {

         ptimeout->set_timeout(timeout);

         m_pbase.assign(psubparticle);

         return;

      }

      auto pinterface = dynamic_cast < base_interface * >(psubparticle);

      if (!pinterface)
      {

         ::throw_exception(::error_bad_argument);

      }

      ::subparticle * pcomposite = new composite(pinterface, timeout);

      m_pbase = ::pointer < ::subparticle >::adopt(pcomposite);

   }


   // Empty, or a callable of another signature: a procedure does nothing, a
   // call that must give a result fails.
   RESULT operator()(ARGUMENTS... arguments) const
   {

      // Held for the call: a callable that replaces this function must not free itself mid-run.
      ::pointer < ::subparticle > pbase(m_pbase);

      if constexpr (sizeof...(ARGUMENTS) == 0 && std::is_void_v < RESULT >)
      {

         if (pbase.is_set())
         {

            pbase->call(0, 0, 0);

         }

      }
      else
      {

         auto pinterface = pbase.is_set() ? dynamic_cast < base_interface * >(pbase.m_pparticle) : nullptr;

         if constexpr (std::is_void_v < RESULT >)
         {

            if (pinterface)
            {

               (*pinterface)(arguments...);

            }

         }
         else
         {

            if (!pinterface)
            {

               ::throw_exception(::error_not_initialized);

            }

            return (*pinterface)(arguments...);

         }

      }

   }


};
