#include "veru/platform/logger.h"

#include "veru/trace/trace_system.h"


logger::~logger()
{

}


void logger::initialize(::particle * pparticleOwner)
{

   ::particle::initialize(pparticleOwner);

   if (m_etracelevel == 0)
   {

      m_etracelevel = (::enum_trace_level) ::system_minimum_trace_level();

   }

}
