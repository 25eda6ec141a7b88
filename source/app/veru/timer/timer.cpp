#include "veru/timer/timer.h"
#include "veru/timer/timer_callback.h"


timer::timer()
{

}


timer::~timer() = default;


::string timer::get_text()
{

   return m_strName;

}


long long timer::finalize()
{

   m_pcallback.release();

   return ::particle::finalize();

}
