#pragma once


#include "veru/object/object.h"


namespace internet
{


   // The system's internet service: what it knows of the country-code domains comes with the
   // HTTP client; the system holds it from its start.
   class internet :
      virtual public ::object
   {
   public:


      internet();
      ~internet() override;


   };


} // namespace internet
