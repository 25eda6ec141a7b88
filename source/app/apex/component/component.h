#pragma once


#include "apex/database/client.h"
#include "veru/component/component.h"


namespace apex
{


   // The apex layer's component: a data client too, whose stored switches say which of the
   // implementations found for it are on.
   class component :
      virtual public ::component,
      virtual public ::database::client
   {
   public:


      component();
      ~component() override;


      // Under the component's lock, every found implementation whose switch
      // "<component>_<implementation>" is stored as a non-zero byte joins the derived list; one
      // that is not stored, or cannot be read, stays out.
      void fill_derived_implementations() override;

      // Both parts let go.
      long long finalize() override;


   };


} // namespace apex
