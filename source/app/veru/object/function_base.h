#pragma once


#include "veru/object/subparticle.h"


// A callable interface with one own operation, its call operator (default: nothing).
template < typename... ARGUMENTS >
class function_base_4 :
   virtual public ::subparticle
{
public:


   virtual void operator()(ARGUMENTS... arguments) {}


};
