#include "veru/sockets/socket_handler.h"

#include "veru/factory/create_initialized_particle.h"
#include "veru/factory/type_key.h"


namespace factory
{


   void __øconstruct(::particle * pparticleCaller, ::factory::factory * pfactory, ::pointer < ::sockets::socket_handler > & psockethandler)
   {

      if (::is_null(pfactory))
      {

         pfactory = pparticleCaller->factory_map();

      }

      auto pparticle = ::factory::create_initialized_particle(pparticleCaller, pfactory, ::factory::key_of < ::sockets::socket_handler >());

      psockethandler = dynamic_cast < ::sockets::socket_handler * >(pparticle.m_p);

   }


} // namespace factory
