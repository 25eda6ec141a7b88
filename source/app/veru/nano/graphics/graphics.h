#pragma once


#include "veru/department/department.h"


namespace nano
{


   namespace graphics
   {


      // While it lives, its implementation keeps the platform drawing library running.
      class graphics :
         virtual public ::veru::department
      {
      public:


         graphics();
         ~graphics() override;


      };


   } // namespace graphics


} // namespace nano
