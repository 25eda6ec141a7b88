#include "apex/service/service_handler.h"

#include "apex/application/application.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/throw_exception.h"


service_handler::service_handler() = default;


service_handler::~service_handler() = default;


void service_handler::defer_create_service()
{

   if (m_pservice)
   {

      return;

   }

   auto papplication = dynamic_cast < ::apex::application * >(m_pcontext);

   if (!papplication)
   {

      ::throw_exception(::error_failed);

   }

   ::pointer < ::apex::application > pholdApplication(papplication);

   ::pointer < ::particle > pservice;

   papplication->create_service_object(pservice);

   if (!pservice)
   {

      ::throw_exception(::error_failed);

   }

   pservice->initialize(papplication);

   m_pservice = pservice;

}


void service_handler::start_service()
{

   throw ::interface_only();

}


void service_handler::stop_service()
{

   throw ::interface_only();

}
