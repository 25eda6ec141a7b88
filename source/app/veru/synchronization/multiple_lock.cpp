#include "veru/synchronization/multiple_lock.h"

#include "veru/synchronization/synchronization_array.h"


multiple_lock::~multiple_lock()
{

   if (!m_psynchronizationarray)
   {

      return;

   }

   auto cHandle = m_psynchronizationarray->handle_count();

   for (::collection::index i = 0; i < cHandle && i < 64; i++)
   {

      auto bit = 1ull << i;

      if (m_bitsLocked & bit)
      {

         m_psynchronizationarray->unlock(i);

         m_bitsLocked &= ~bit;

      }

   }

}
