#include "aqua/application/application.h"

#include "aqua/multimedia/audio.h"
#include "aqua/session/session.h"
#include "aqua/system/system.h"
#include "veru/factory/factory.h"
#include "veru/handler/request.h"


namespace aqua
{


   application::application() = default;


   application::~application() = default;


   void application::register_factory_items()
   {

      ::apex::application::register_factory_items();

      if (auto pfactory = factory_map())
      {

         pfactory->add_factory_item < ::aqua::system, ::platform::system >();

         pfactory->add_factory_item < ::aqua::session, ::platform::session >();

      }

   }


   void application::exit_application()
   {

      auto psystem = dynamic_cast < ::aqua::system * >(::platform::current_system());

      if (auto pmultimedia = psystem ? psystem->existing_multimedia() : nullptr)
      {

         pmultimedia->exit_multimedia();

      }

      ::apex::application::exit_application();

   }


   void application::on_media_item_pick(::particle * pparticleItem)
   {

      auto prequest = ::pointer < ::request >::initialize_new(this, new ::request());

      prequest->m_payloadFile.assign_particle(pparticleItem);

      prequest->m_ecommand = ::e_command_file_open;

      request(prequest);

   }


} // namespace aqua
