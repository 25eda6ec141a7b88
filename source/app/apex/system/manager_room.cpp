#include "apex/system/manager_room.h"

#include "veru/heap/critical_section.h"


namespace apex
{


   manager_room::manager_room()
   {

      ::new_critical_section(&m_pcriticalsection);

   }


   manager_room::~manager_room()
   {

      if (m_pcriticalsection)
      {

         ::delete_critical_section(m_pcriticalsection);

      }

   }


} // namespace apex
