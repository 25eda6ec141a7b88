#pragma once


#include "veru/department/department.h"


namespace platform
{


   // The platform's HTTP service department; the HTTP client context implements it.
   class http :
      virtual public ::veru::department
   {
   public:


      http();
      ~http() override;


   };


} // namespace platform
