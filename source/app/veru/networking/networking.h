#pragma once


#include "veru/object/object.h"


namespace networking
{


   // The system's networking service; the networking component implements it.
   class networking :
      virtual public ::object
   {
   public:


      networking();
      ~networking() override;


   };


} // namespace networking
