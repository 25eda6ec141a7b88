#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/object/particle.h"


class happening;


// An event that several notifiers set: a waiter gathers them under one happening.
class notify_lock :
   virtual public ::particle
{
public:


   ::pointer < ::happening > m_phappening;
   // Each notifier once.
   ::pointer_array < ::subparticle > m_notifiera;


   notify_lock();
   ~notify_lock() override;


};
