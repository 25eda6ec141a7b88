#include "veru/timer/timer_callback.h"
#include "veru/timer/timer.h"


timer_callback::timer_callback()
{

}


timer_callback::~timer_callback()
{

   // No timer thread may call into an owner that is going away.
   for (auto & node : m_maptimer)
   {

      if (node.m_value && node.m_value->m_pcallback.m_p == this)
      {

         node.m_value->m_pcallback.release();

      }

   }

}


void timer_callback::handle_timer(::timer * ptimer)
{

   on_timer(ptimer);

}


void timer_callback::on_timer(::timer * ptimer)
{

}


bool timer_callback::accepts_timers()
{

   return true;

}


void timer_callback::forget_timer(::timer * ptimer)
{

}
