#pragma once


#include "veru/object/particle.h"


class task;


// A call handed to another thread while its caller waits: registered in the
// waiting task so that the task keeps running meanwhile.
class waiting_call_base :
   virtual public ::particle
{
public:


   bool m_bRegistered = false;
   // The calling thread's current task at construction; not counted.
   ::task * m_ptask;


   waiting_call_base();
   ~waiting_call_base() override;


   // Throws when the waiting task is not the calling thread's task.
   void register_waiting_call();
   void unregister_waiting_call();


};
