#include "veru/matter/synchronizer.h"

#include "veru/heap/critical_section.h"
#include "veru/exception/no_memory.h"
#include "veru/synchronization/happening.h"


namespace parallelization
{


   synchronizer::synchronizer() :
      m_phappeningReady(::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening())),
      m_phappeningAnswered(::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening())),
      m_phappeningDone(::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening()))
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
