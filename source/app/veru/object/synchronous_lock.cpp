#include "veru/object/synchronous_lock.h"

#include "veru/exception/exception.h"


synchronous_lock::synchronous_lock(::subparticle * psync) :
   m_psync(::is_null(psync) ? nullptr : psync)
{

}


synchronous_lock::~synchronous_lock()
{

   unlock_if_locked();

}


bool synchronous_lock::lock()
{

   if (m_bLocked)
   {

      throw ::exception(::error_exception);

   }

   if (!m_psync)
   {

      return false;

   }

   // Counted as locked only when the lock was taken, so the destructor never
   // releases a lock this guard does not hold.
   try
   {

      m_bLocked = m_psync->lock();

   }
   catch (...)
   {

      m_bLocked = false;

   }

   return m_bLocked;

}


::e_status synchronous_lock::wait(const ::veru::time & time)
{

   if (m_bLocked)
   {

      throw ::exception(::error_wrong_state);

   }

   if (!m_psync)
   {

      return ::success;

   }

   ::e_status estatus;

   try
   {

      estatus = m_psync->timed_wait(time);

   }
   catch (...)
   {

      estatus = ::error_failed;

   }

   if (estatus.succeeded())
   {

      m_bLocked = true;

   }

   return estatus;

}


void synchronous_lock::unlock()
{

   if (!m_psync)
   {

      return;

   }

   if (!m_bLocked)
   {

      throw ::exception(::error_exception);

   }

   m_psync->unlock();

   m_bLocked = false;

}


void synchronous_lock::unlock_if_locked()
{

   if (!m_psync || !m_bLocked)
   {

      return;

   }

   m_bLocked = false;

   try
   {

      m_psync->unlock();

   }
   catch (...)
   {

   }

}
