#pragma once


#include "veru/object/subparticle.h"


// void (ARGUMENTS...): does nothing unless overridden.
template < typename... ARGUMENTS >
class function_base_4 :
   virtual public ::subparticle
{
public:


   virtual void operator()(ARGUMENTS... arguments) {}


};
