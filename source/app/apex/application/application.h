#pragma once


#include "veru/platform/application.h"


namespace apex
{


   // The apex layer's part of the application: what its service handler asks of it.
   class application :
      virtual public ::platform::application
   {
   public:


      application();
      ~application() override;


      // The service object of the program's service mode (it runs the service); this
      // layer has none and leaves the pointer empty.
      virtual void create_service_object(::pointer < ::particle > & pparticleService);


   };


} // namespace apex
