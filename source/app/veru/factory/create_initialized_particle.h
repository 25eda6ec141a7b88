#pragma once


#include "veru/object/pointer.h"


class atom;
class particle;


namespace factory
{


   class factory;


   // The object the factory files under the key, initialized with the caller; the plain
   // exception when there is no factory, no item for the key or the item makes nothing.
   ::pointer < ::particle > create_initialized_particle(::particle * pparticleCaller, ::factory::factory * pfactory, const ::atom & atomKey);


} // namespace factory
