#pragma once


#include "veru/object/particle.h"


// The type every implementation object of a component has; implementations are created as it.
class component_implementation :
   virtual public ::particle
{
public:


   ~component_implementation() override;


};
