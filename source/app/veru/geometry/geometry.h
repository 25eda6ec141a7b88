#pragma once


#include "veru/object/object.h"


namespace geometry
{


   // The system's geometry service, held from its start for the layers that compute with it.
   class geometry :
      virtual public ::object
   {
   public:


      geometry();
      ~geometry() override;


   };


} // namespace geometry
