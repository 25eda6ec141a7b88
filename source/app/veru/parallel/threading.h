#pragma once


#include "veru/department/department.h"


class thread;


namespace parallelization
{


   // The system's threading department: a place in the department set, with no behaviour of its own.
   class threading :
      virtual public ::veru::department
   {
   public:


      // The system's own thread, handed over as the node runs the system's main on it.
      ::thread * m_pthreadSystem = nullptr;


      threading();
      ~threading() override;


      virtual void set_system_thread(::thread * pthread);


   };


} // namespace parallelization
