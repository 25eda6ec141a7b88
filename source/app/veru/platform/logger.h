#pragma once


#include "veru/object/particle.h"


class trace_statement;


// The trace sink: whether a statement passes (its level against the minimum)
// and how it is written are the implementation's.
class logger :
   virtual public ::particle
{
public:


   // 0 until the owner binds it: then the system's trace level.
   ::enum_trace_level m_etracelevel = (::enum_trace_level) 0;


   ~logger() override;


   void initialize(::particle * pparticleOwner) override;


   virtual void print(::trace_statement & statement, bool bFlush) = 0;


};
