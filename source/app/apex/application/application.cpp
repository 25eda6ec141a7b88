#include "apex/application/application.h"

#include "apex/networking/application.h"
#include "apex/service/service_handler.h"
#include "apex/session/session.h"
#include "apex/system/system.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/platform/context.h"
#include "veru/platform/session.h"


namespace apex
{


   application::application() = default;


   application::~application() = default;


   void application::on_context_start(long long iA, long long iB, long long iC)
   {

      ::platform::application::on_context_start(iA, iB, iC);

      register_factory_items();

   }


   void application::register_factory_items()
   {

      auto pfactory = factory_map();

      if (!pfactory)
      {

         return;

      }

      pfactory->add_factory_item < ::apex::system, ::platform::system >();

      pfactory->add_factory_item < ::apex::session, ::platform::session >();

      pfactory->add_factory_item < ::platform::context, ::platform::context >();

      pfactory->add_factory_item < ::networking::application, ::networking::application >();

   }


   void application::create_networking_application()
   {

      ::factory::__øconstruct(this, factory_map(), m_pnetworkingapplication);

   }


   void application::create_service_handler()
   {

      ::factory::__øconstruct(this, factory_map(), m_pservicehandler);

   }


   void application::create_service_object(::pointer < ::particle > & pparticleService)
   {

      pparticleService.release();

   }


   bool application::keeps_app_data_unlocked()
   {

      return false;

   }


   bool application::requires_app_data_lock()
   {

      return false;

   }


} // namespace apex
