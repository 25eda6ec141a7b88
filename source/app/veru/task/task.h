#pragma once


#include "veru/object/particle.h"


// Minimal stand-in for the task of the tasks subsystem: what the object
// model's waits ask of the calling thread's task.
class task :
   virtual public ::particle
{
public:


   task() = default;
   ~task() override;


   // Posted procedures and messages; called between wait slices.
   virtual void handle_pending_work();

   // False once the task has been asked to stop.
   virtual bool should_keep_running();


};
