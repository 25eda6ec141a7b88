#include "veru/platform/held_services.h"

#include "veru/file/directory_system.h"
#include "veru/file/path_system.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"


namespace platform
{


   namespace
   {


      template < typename SERVICE >
      ::pointer < SERVICE > held_service(::pointer < SERVICE > (system::* pmember))
      {

         auto psystem = ::platform::current_system();

         if (!psystem)
         {

            return {};

         }

         ::critical_section_lock lock(&psystem->m_pcriticalsectionServices);

         return psystem->*pmember;

      }


   } // namespace


   ::pointer < ::platform::node > held_system_node()
   {

      auto psystem = ::platform::current_system();

      // A node published with no system has no release to race.
      if (!psystem)
      {

         return ::platform::system_node();

      }

      // The system clears the published node under this lock before it lets the node go.
      ::critical_section_lock lock(&psystem->m_pcriticalsectionServices);

      return ::platform::system_node();

   }


   ::pointer < ::directory_system > held_directory_system()
   {

      return held_service(&::platform::system::m_pdirectorysystem);

   }


   ::pointer < ::path_system > held_path_system()
   {

      return held_service(&::platform::system::m_ppathsystem);

   }


} // namespace platform
