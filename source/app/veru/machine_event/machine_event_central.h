#pragma once


#include "veru/thread/thread.h"


class machine_event;


// The thread that owns the machine event; its run only idles until the thread must stop.
class machine_event_central :
   public ::thread
{
public:


   ::pointer < ::machine_event > m_pmachineevent;
   bool m_bInitialized = false;


   machine_event_central();
   ~machine_event_central() override;


   // Only the first call makes the machine event.
   void initialize(::particle * pparticleOwner) override;

   bool run() override;


};
