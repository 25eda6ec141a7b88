#pragma once


#include "veru/draw2d/object.h"


namespace draw2d
{


   // A drawing path; its geometry items are realised by the back-end.
   class path :
      virtual public ::draw2d::object
   {
   public:


      path();
      ~path() override;


   };


} // namespace draw2d
