#pragma once


#include "veru/object/pointer.h"

#include <type_traits>
#include <utility>


namespace sockets
{


   // The interface objects' bodies pass a call on to the implementation. An object without one,
   // or that is its own (an implementation reaching an operation it does not override), answers
   // the neutral value instead of calling itself again without end.
   template < typename OBJECT, typename RESULT, typename... PARAMETERS, typename... ARGUMENTS >
   RESULT forward_to_implementation(OBJECT * pimpl, OBJECT * pthis, RESULT (OBJECT::* pfunction)(PARAMETERS...), ARGUMENTS &&... arguments)
   {

      if (::is_null(pimpl) || pimpl == pthis)
      {

         if constexpr (!::std::is_void_v < RESULT >)
         {

            return RESULT{};

         }
         else
         {

            return;

         }

      }

      return (pimpl->*pfunction)(::std::forward < ARGUMENTS >(arguments)...);

   }


} // namespace sockets
