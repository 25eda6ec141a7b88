#include "veru/factory/create_initialized_particle.h"

#include "veru/exception/throw_exception.h"
#include "veru/factory/factory.h"
#include "veru/factory/factory_item_interface.h"


namespace factory
{


   ::pointer < ::particle > create_initialized_particle(::particle * pparticleCaller, ::factory::factory * pfactory, const ::atom & atomKey)
   {

      if (::is_null(pfactory))
      {

         ::throw_plain_exception();

      }

      auto pitem = pfactory->get_item(atomKey);

      if (!::factory::has_item(pitem))
      {

         ::throw_plain_exception();

      }

      auto pparticle = pitem->__call__create_particle();

      if (!pparticle)
      {

         ::throw_plain_exception();

      }

      pparticle->initialize(pparticleCaller);

      return pparticle;

   }


} // namespace factory
