#include "veru/platform/logger.h"

#include "veru/platform/system.h"
#include "veru/trace/trace_system.h"


logger::~logger()
{

}


void logger::initialize(::particle * pparticleOwner)
{

   ::particle::initialize(pparticleOwner);

   if (m_etracelevel == 0)
   {

      auto psystem = ::platform::current_system();

      m_etracelevel = (::enum_trace_level) (psystem ? psystem->trace_level() : ::system_minimum_trace_level());

   }

}
