#pragma once


#include "veru/object/particle.h"


// A counted holder of one value: a task writes it, the caller reads it after waiting.
template < typename TYPE >
class particle_primitive :
   virtual public ::particle
{
public:


   TYPE m_value{};


};
