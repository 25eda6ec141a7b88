#pragma once


#include "veru/collection/pair_map.h"
#include "veru/object/particle.h"


class timer;


// What owns timers and is told when one fires; every interface element is one.
class timer_callback :
   virtual public ::particle
{
public:


   using timer_map = ::pair_map < unsigned long long, ::pointer < ::timer > >;


   timer_map m_maptimer;


   timer_callback();
   ~timer_callback() override;


   // The entry a firing timer calls, on the timer's own thread.
   virtual void handle_timer(::timer * ptimer);
   virtual void on_timer(::timer * ptimer);
   virtual bool accepts_timers();
   virtual void forget_timer(::timer * ptimer);


};
