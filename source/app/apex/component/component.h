#pragma once


#include "veru/component/component.h"


namespace apex
{


   // The apex layer's component: where the layer enables, fetches and disables implementations.
   class component :
      virtual public ::component
   {
   public:


      component();
      ~component() override;


   };


} // namespace apex
