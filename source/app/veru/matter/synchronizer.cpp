#include "veru/matter/synchronizer.h"

#include "veru/heap/critical_section.h"
#include "veru/exception/no_memory.h"


namespace parallelization
{


   synchronizer::synchronizer()
   {

      ::new_critical_section(&m_pcriticalsection);

      if (!m_pcriticalsection)
      {

         throw ::no_memory();

      }

   }


   synchronizer::~synchronizer()
   {

      ::delete_critical_section(m_pcriticalsection);

   }


   void synchronizer::lock_synchronizer()
   {

      ::enter_critical_section(m_pcriticalsection);

   }


   void synchronizer::unlock_synchronizer()
   {

      ::leave_critical_section(m_pcriticalsection);

   }


} // namespace parallelization
