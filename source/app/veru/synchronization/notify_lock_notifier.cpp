#include "veru/synchronization/notify_lock_notifier.h"

#include "veru/synchronization/happening.h"
#include "veru/synchronization/notify_lock.h"


notify_lock_notifier::notify_lock_notifier() = default;


notify_lock_notifier::~notify_lock_notifier()
{

   m_notifylocka.clear();

}


void notify_lock_notifier::add_notify_lock(::notify_lock * pnotifylock)
{

   m_notifylocka.add_tail(::pointer < ::notify_lock >(pnotifylock));

   ::subparticle * psubparticleThis = this;

   if (!pnotifylock->m_notifiera.contains(psubparticleThis))
   {

      pnotifylock->m_notifiera.add(psubparticleThis);

   }

}


void notify_lock_notifier::remove_notify_lock(::notify_lock * pnotifylock)
{

   ::pointer < ::notify_lock > pointer(pnotifylock);

   while (m_notifylocka.erase(pointer))
   {

   }

}


void notify_lock_notifier::notify_locks()
{

   for (auto & pnotifylockEntry : m_notifylocka)
   {

      ::pointer < ::notify_lock > pnotifylock(pnotifylockEntry);

      if (pnotifylock->m_phappening)
      {

         pnotifylock->m_phappening->set_happening();

      }

   }

}
