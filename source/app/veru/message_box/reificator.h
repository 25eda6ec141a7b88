#pragma once


#include "veru/message_box/realizable.h"


// What makes realizations: every context, and the minimal user interface's user object.
template < typename TYPE >
class reificator :
   virtual public ::subparticle
{
public:


   // Empty by default: nothing shows the object.
   virtual ::pointer < ::reified < TYPE > > reify(::realizable < TYPE > * prealizable)
   {

      return {};

   }


};


template < typename TYPE >
::reified < TYPE > * realizable < TYPE >::realize()
{

   if (m_prealization)
   {

      return m_prealization;

   }

   // A context that makes no realizations leaves the object unrealized.
   auto preificator = dynamic_cast < ::reificator < TYPE > * >(get_context());

   if (preificator)
   {

      m_prealization = preificator->reify(this);

   }

   return m_prealization;

}
