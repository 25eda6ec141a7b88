#pragma once


#include "veru/message_box/realizable.h"


// The base of every realization: bound to the object it shows.
template < typename TYPE >
class reified :
   virtual public ::particle
{
public:


   ::pointer < ::realizable < TYPE > > m_prealizable;


   // Keeps the object and takes over its completion target.
   virtual void bind(::realizable < TYPE > * prealizable)
   {

      m_prealizable = prealizable;

      if (prealizable->m_pnotify)
      {

         m_pnotify = prealizable->m_pnotify;

      }

      on_bind();

   }


   virtual void on_bind()
   {

   }


   // Lets go of the object when it is the one bound.
   virtual void unbind(::realizable < TYPE > * prealizable)
   {

      if (m_prealizable.get() == prealizable)
      {

         m_prealizable.release();

      }

   }


};
