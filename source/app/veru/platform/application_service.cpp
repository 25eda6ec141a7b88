#include "veru/platform/application.h"


namespace platform
{


   bool application::is_service()
   {

      return false;

   }


   bool application::has_own_start_menu_link()
   {

      return false;

   }


   bool application::service_needs_current_user()
   {

      return false;

   }


   bool application::runs_as_service()
   {

      return false;

   }


} // namespace platform
