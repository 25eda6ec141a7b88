#include "apex/application/application.h"


namespace apex
{


   application::application() = default;


   application::~application() = default;


   void application::create_service_object(::pointer < ::particle > & pparticleService)
   {

      pparticleService.release();

   }


} // namespace apex
