#pragma once


#include "veru/object/particle.h"


class task;


// What a new thread receives: holds its task until the thread runs it.
class task_handler :
   virtual public ::particle
{
public:


   ::pointer < ::task > m_ptask;


   task_handler() = default;
   ~task_handler() override;


   virtual void task_prefix(::task * ptask);
   // Runs the task on the calling (new) thread; answers task_suffix's answer.
   virtual long long run_task();
   virtual long long task_suffix();


};
