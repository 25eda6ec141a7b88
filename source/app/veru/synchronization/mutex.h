#pragma once


#include "veru/object/particle.h"


// A mutual-exclusion object of the operating system, unnamed or named (shared between
// processes); locked and unlocked through the particle's lock operations.
class mutex :
   virtual public ::particle
{
public:


   ~mutex() override;


};
