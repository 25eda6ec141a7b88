#pragma once


#include "veru/department/department.h"


namespace windowing
{


   // The desktop-environment department next to the display: what it does is the platform's.
   class desktop_environment :
      virtual public ::veru::department
   {
   public:


      desktop_environment();
      ~desktop_environment() override;


   };


} // namespace windowing
