#pragma once


#include "apex/database/client.h"
#include "veru/component/component.h"


namespace apex
{


   constexpr long long id_implementation_enable = 0x4000004D;
   constexpr long long id_implementation_disable = 0x4000004E;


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

      // The derived (enabled) list made again from the stored switches.
      virtual void update_implementations();

      // Enables (0x4000004D) or disables (0x4000004E) the implementation the topic's
      // "implementation" names, and marks the topic handled.
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;

      // Both parts let go.
      long long finalize() override;


   };


} // namespace apex
