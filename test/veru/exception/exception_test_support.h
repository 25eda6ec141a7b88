#pragma once


#include "veru/platform/node.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"


namespace exception_test
{


   // A task thread in a process whose system gives a node: the conditions of call-stack capture.
   class call_stack_scope
   {
   public:


      ::task m_task;
      ::platform::node m_node;


      call_stack_scope()
      {

         ::set_current_task(&m_task);

         ::platform::set_system_node(&m_node);

      }


      ~call_stack_scope()
      {

         ::platform::set_system_node(nullptr);

         ::set_current_task(nullptr);

      }


   };


} // namespace exception_test
