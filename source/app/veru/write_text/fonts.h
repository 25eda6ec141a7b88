#pragma once


#include "veru/department/department.h"


namespace write_text
{


   // The font registry department; the platforms' implementations derive from it.
   class fonts :
      virtual public ::veru::department
   {
   public:


      fonts();
      ~fonts() override;


   };


} // namespace write_text
