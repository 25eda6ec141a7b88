#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"

#include <mutex>
#include <vector>


class task;


namespace platform
{


   // The tasks that hand links to the node, kept until the system waits for them.
   class link_tasks :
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
