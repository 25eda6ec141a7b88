#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/object/particle.h"
#include "veru/object/pointer.h"


class happening;
class sequence_step;


// Steps run one after another; each step starts the next when it is done.
class sequence :
   public ::pointer_array < ::sequence_step >,
   virtual public ::particle
{
public:


   ::pointer < ::happening > m_phappening;
   ::veru::time m_timeStart;
   long long m_bStop1 = 0;
   long long m_bStop2 = 0;
   ::veru::time m_timeTimeout;
   // What a send through a task stores: the outcome of its wait and when it ended.
   ::e_status m_estatusResult{ 0LL };
   ::veru::time m_timeEnd;


   sequence();
   ~sequence() override;


   virtual void on_step_done(::sequence_step * pstep);
   virtual void on_sequence_done();


   bool run() override;
   long long finalize() override;

   // The budget left: exactly {0, 0} once it is spent or a stop flag is set.
   ::veru::time time_left() const;


};
