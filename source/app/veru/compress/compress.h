#pragma once


#include "veru/object/particle.h"


// The engines of the "compress" component; no implementation of it is built into this program.
class compress :
   virtual public ::particle
{
public:


   ~compress() override;


};


class uncompress :
   virtual public ::particle
{
public:


   ~uncompress() override;


};
