#include "veru/machine_event/machine_event_central.h"

#include "veru/exception/no_memory.h"
#include "veru/machine_event/machine_event.h"
#include "veru/object/synchronous_lock.h"

#include <new>


machine_event_central::machine_event_central() = default;


machine_event_central::~machine_event_central() = default;


void machine_event_central::initialize(::particle * pparticleOwner)
{

   if (m_bInitialized)
   {

      return;

   }

   ::thread::initialize(pparticleOwner);

   auto pmachineevent = new (::std::nothrow) ::machine_event();

   if (!pmachineevent)
   {

      throw ::no_memory();

   }

   m_pmachineevent = ::pointer < ::machine_event >::initialize_new(this, pmachineevent);

   m_bInitialized = true;

}


bool machine_event_central::run()
{

   while (task_get_run())
   {

      {

         ::synchronous_lock synchronouslock(m_pmachineevent->m_pmutex.m_pparticle);

         synchronouslock.lock();

      }

      ::task_sleep({ 0, 500'000'000 });

   }

   return true;

}
