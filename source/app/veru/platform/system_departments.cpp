#include "veru/platform/system.h"

#include "veru/file/directory_system.h"
#include "veru/machine_event/machine_event.h"
#include "veru/machine_event/machine_event_central.h"
#include "veru/machine_event/machine_event_data.h"
#include "veru/operating_system/department.h"
#include "veru/parallel/threading.h"
#include "veru/platform/defer_new_member.h"
#include "veru/object/synchronous_lock.h"


namespace platform
{


   void system::create_departments()
   {

      defer_new_member(this, m_pthreading);

      defer_new_member(this, m_poperatingsystem);

      read_machine_event();

   }


   void system::read_machine_event()
   {

      // Made, not started: the central's own thread only idles.
      auto pmachineevent = defer_new_member(this, m_pmachineeventcentral)->m_pmachineevent.m_p;

      if (m_pdirectorysystem)
      {

         pmachineevent->m_pathBaseFolder = m_pdirectorysystem->application_folder();

      }

      ::synchronous_lock synchronouslock(pmachineevent->m_pmutex.m_pparticle);

      synchronouslock.lock();

      ::machine_event_data data;

      pmachineevent->read(data);

      on_machine_event(data);

   }


   void system::on_machine_event(::machine_event_data &)
   {

   }


} // namespace platform
