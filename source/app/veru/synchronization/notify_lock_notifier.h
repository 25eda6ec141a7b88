#pragma once


#include "veru/collection/list.h"
#include "veru/object/particle.h"


class notify_lock;


// Keeps notify locks: second events it sets when told to notify.
class notify_lock_notifier :
   virtual public ::particle
{
public:


   // In registration order; the same lock may be listed more than once.
   ::comparable_eq_list < ::pointer < ::notify_lock > > m_notifylocka;


   notify_lock_notifier();
   ~notify_lock_notifier() override;


   virtual void add_notify_lock(::notify_lock * pnotifylock);
   // Removes every entry of the lock.
   virtual void remove_notify_lock(::notify_lock * pnotifylock);
   // Sets the happening of every registered lock.
   virtual void notify_locks();


};
