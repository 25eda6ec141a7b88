#include "apex_windows/service/service_handler.h"


namespace apex_windows
{


   service_handler::service_handler() = default;


   service_handler::~service_handler() = default;


   void service_handler::start_service()
   {

   }


   void service_handler::stop_service()
   {

   }


} // namespace apex_windows
