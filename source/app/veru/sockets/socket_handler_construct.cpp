#include "veru/sockets/socket_handler.h"

#include "veru/exception/throw_exception.h"
#include "veru/factory/factory.h"
#include "veru/factory/factory_item_interface.h"
#include "veru/factory/type_key.h"


namespace factory
{


   void __øconstruct(::particle * pparticleCaller, ::factory::factory * pfactory, ::pointer < ::sockets::socket_handler > & psockethandler)
   {

      if (::is_null(pfactory))
      {

         pfactory = pparticleCaller->factory_map();

      }

      if (::is_null(pfactory))
      {

         ::throw_plain_exception();

      }

      auto pitem = pfactory->get_item(::factory::key_of < ::sockets::socket_handler >());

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

      psockethandler = dynamic_cast < ::sockets::socket_handler * >(pparticle.m_p);

   }


} // namespace factory
