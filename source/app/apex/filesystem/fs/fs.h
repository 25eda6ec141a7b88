#pragma once


#include "veru/department/department.h"


namespace fs
{


   // The department of the file-system sources; it has no operations of its own.
   class fs :
      virtual public ::veru::department
   {
   public:


      fs();
      ~fs() override;


   };


} // namespace fs
