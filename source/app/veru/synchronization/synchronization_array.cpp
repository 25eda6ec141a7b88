#include "veru/synchronization/synchronization_array.h"

#include "veru/exception/throw_exception.h"
#include "veru/synchronization/operating_system_wait.h"


namespace
{


   ::e_status status_from_wait_result(unsigned int uResult, ::collection::count cHandle)
   {

      using namespace operating_system;

      if (uResult >= e_wait_result_abandoned_0 && uResult < e_wait_result_abandoned_0 + synchronization_array::MAXIMUM_OBJECTS)
      {

         return ::e_status(abandoned_base + (uResult - e_wait_result_abandoned_0));

      }

      if (uResult == e_wait_result_io_completion)
      {

         return ::success_io_completion;

      }

      if (uResult == e_wait_result_failed)
      {

         return ::error_wait_failed;

      }

      if (uResult == e_wait_result_timeout)
      {

         return ::error_wait_timeout;

      }

      // The message waits report input one past the last handle.
      if ((::collection::count) uResult == cHandle)
      {

         return ::success_input_available;

      }

      if (uResult < (unsigned int) synchronization_array::MAXIMUM_OBJECTS)
      {

         return ::e_status(signaled_base + uResult);

      }

      return ::error_failed;

   }


} // namespace


synchronization_array::synchronization_array() = default;


synchronization_array::~synchronization_array()
{

   m_synchronizationa.clear();

}


bool synchronization_array::add_item(::subparticle * psubparticle)
{

   if (!psubparticle)
   {

      return false;

   }

   if (m_synchronizationa.get_count() >= MAXIMUM_OBJECTS)
   {

      return false;

   }

   if (m_synchronizationa.contains(psubparticle))
   {

      return false;

   }

   m_synchronizationa.add(psubparticle);

   auto hHandle = psubparticle->os_handle();

   if (hHandle)
   {

      m_byteaIndex[m_handlea.get_count()] = (unsigned char) m_synchronizationa.get_count();

      m_handlea.add(hHandle);

   }

   return true;

}


::e_status synchronization_array::wait(const ::veru::time & time, bool bWaitAll, unsigned int uWakeMask)
{

   auto cHandle = m_handlea.get_count();

   if (cHandle == 0 && uWakeMask == 0)
   {

      throw_plain_exception();

   }

   auto uMilliseconds = time.wait_milliseconds();

   unsigned int uResult;

   if (uWakeMask)
   {

      uResult = operating_system::message_wait_for_multiple_objects((unsigned int) cHandle, m_handlea.data(), uMilliseconds, uWakeMask, bWaitAll ? operating_system::e_message_wait_all : 0);

   }
   else
   {

      uResult = operating_system::wait_for_multiple_objects((unsigned int) cHandle, m_handlea.data(), bWaitAll, uMilliseconds);

   }

   return status_from_wait_result(uResult, cHandle);

}


::subparticle * synchronization_array::object_at(::collection::index iPosition)
{

   if (iPosition < 0 || iPosition >= m_synchronizationa.get_count())
   {

      ::throw_exception(::error_index_out_of_bounds);

   }

   return m_synchronizationa[iPosition];

}


bool synchronization_array::unlock(::collection::index iPosition, int iCount, int * piPreviousCount)
{

   return object_at(iPosition)->unlock(iCount, piPreviousCount);

}


void synchronization_array::unlock(::collection::index iPosition)
{

   object_at(iPosition)->unlock();

}


void synchronization_array::not_implemented_operation()
{

   throw_plain_exception();

}


::e_status synchronization_array::wait_forever()
{

   auto estatus = wait(::veru::time::infinite(), true, 0);

   return estatus.failed() ? ::error_failed : ::success;

}
