#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"

#include <mutex>
#include <vector>


class task;


namespace platform
{


   // Tasks started on their owner's behalf, kept until it waits for them to end.
   class task_list :
      virtual public ::particle
   {
   public:


      void add(::task * ptask);
      // Every task added so far, ended; the list is empty afterwards.
      void wait();


   protected:


      std::mutex m_mutex;
      std::vector < ::pointer < ::task > > m_taska;


   };


} // namespace platform
