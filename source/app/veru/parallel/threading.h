#pragma once


#include "veru/department/department.h"


namespace parallelization
{


   // The system's threading department: a place in the department set, with no behaviour of its own.
   class threading :
      virtual public ::veru::department
   {
   public:


      threading();
      ~threading() override;


   };


} // namespace parallelization
