#pragma once


#include "veru/object/object.h"


namespace apex
{


   // What starts other programs for the system's instance checks; the operating system's
   // component gives it its work.
   class shell_launcher :
      virtual public ::object
   {
   public:


      shell_launcher();
      ~shell_launcher() override;


   };


} // namespace apex
