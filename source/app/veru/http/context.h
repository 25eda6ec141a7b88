#pragma once


#include "veru/platform/http.h"


namespace http
{


   // The HTTP client context: the implementation of the platform's HTTP service.
   class context :
      virtual public ::platform::http
   {
   public:


      context();
      ~context() override;


   };


} // namespace http
