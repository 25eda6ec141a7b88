#pragma once


#include "veru/object/object.h"


namespace draw2d
{


   // The back-end's service object, owned by the drawing department.
   class api :
      virtual public ::object
   {
   public:


      api();
      ~api() override;


   };


} // namespace draw2d
