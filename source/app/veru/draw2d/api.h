#pragma once


#include "veru/matter/matter.h"


namespace draw2d
{


   // The back-end's service object, owned by the drawing department.
   class api :
      virtual public ::matter
   {
   public:


      api();
      ~api() override;


   };


} // namespace draw2d
