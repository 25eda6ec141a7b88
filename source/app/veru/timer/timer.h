#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"
#include "veru/string/string.h"
#include "veru/task/time.h"


class timer_callback;


// One timer as its owner sees it: an id of the owner's choice, a period, and whom to tell.
class timer :
   virtual public ::particle
{
public:


   unsigned long long m_uTimer = 0;
   bool m_bPeriodic = false;
   ::pointer < ::timer_callback > m_pcallback;
   ::veru::time m_timePeriod;
   ::string m_strName;


   timer();
   ~timer() override;


   ::string get_text() override;
   long long finalize() override;


};
