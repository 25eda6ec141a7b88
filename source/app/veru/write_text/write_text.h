#pragma once


#include "veru/department/department.h"


namespace write_text
{


   // The text service department; the platforms' implementations derive from it.
   class write_text :
      virtual public ::veru::department
   {
   public:


      write_text();
      ~write_text() override;


   };


} // namespace write_text
