#pragma once


#include "veru/status/e_status.h"
#include "veru/task/time.h"


class subparticle;


// Scoped lock over any synchronization object of the object model.
class synchronous_lock
{
public:


   ::subparticle * m_psync;
   bool m_bLocked = false;


   explicit synchronous_lock(::subparticle * psync);
   ~synchronous_lock();


   synchronous_lock(const synchronous_lock &) = delete;
   synchronous_lock & operator = (const synchronous_lock &) = delete;


   bool lock();
   ::e_status wait(const ::veru::time & time);
   void unlock();
   void unlock_if_locked();


};
