#include "veru/platform/held_services.h"

#include "veru/file/directory_system.h"
#include "veru/file/path_system.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"


namespace platform
{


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

      auto psystem = ::platform::current_system();

      return psystem ? psystem->held_directory_system() : nullptr;

   }


   ::pointer < ::path_system > held_path_system()
   {

      auto psystem = ::platform::current_system();

      return psystem ? psystem->held_path_system() : nullptr;

   }


} // namespace platform
