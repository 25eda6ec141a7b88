#pragma once


#include "veru/matter/property_object.h"


namespace nano
{


   namespace http
   {


      // The base layer's minimal HTTP GET request object.
      class get :
         virtual public ::property_object
      {
      public:


         get();
         ~get() override;


      };


   } // namespace http


} // namespace nano
