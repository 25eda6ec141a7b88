#pragma once


#include "apex/service/service_handler.h"


namespace apex_windows
{


   // Windows runs the service through the service control manager; its start and
   // stop steps have nothing to add here.
   class service_handler :
      public ::service_handler
   {
   public:


      service_handler();
      ~service_handler() override;


      void start_service() override;
      void stop_service() override;


   };


} // namespace apex_windows
