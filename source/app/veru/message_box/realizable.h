#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"


template < typename TYPE > class reified;
template < typename TYPE > class reificator;


// A description that the user interface realizes: it holds the object that shows it.
template < typename TYPE >
class realizable :
   virtual public ::particle
{
public:


   ::pointer < ::reified < TYPE > > m_prealization;


   // The realization, asked of the context's reificator when there is none yet.
   ::reified < TYPE > * realize();


};
