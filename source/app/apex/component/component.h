#pragma once


#include "apex/database/client.h"
#include "veru/component/component.h"


namespace factory { class factory; }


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

      // The enabled list rebuilt: emptied, then every implementation found here whose stored
      // choice reads as enabled, in order, under the component's lock.
      virtual void update_enabled_implementations();

      // The requests of the implementation check boxes (integer identifiers): enable or disable
      // the implementation named by the topic's "implementation"; other topics are ignored.
      static constexpr long long e_id_enable_implementation = 0x4000004d;
      static constexpr long long e_id_disable_implementation = 0x4000004e;
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;
      // Fetched from the component store first when its factory is not available; throws, and
      // stores nothing, when it still is not.
      virtual void enable_implementation(const ::string & strImplementation);
      virtual void disable_implementation(const ::string & strImplementation);
      // Null when the implementation's library is not available.
      virtual ::factory::factory * implementation_factory(const ::string & strImplementation);
      // The published package "<store><path>.zip", taken only when signed by the store's key and
      // expanded into the package folder of the directory system; throws when refused.
      static constexpr const char * COMPONENT_STORE_SETTING = "component_store";
      static constexpr const char * COMPONENT_STORE_KEY_SETTING = "component_store_public_key";
      virtual void fetch_implementation(const ::string & strImplementation);
      // Stored as a 32-bit integer, 1 or 0, under "<component>_<implementation>".
      virtual void write_choice(const ::string & strImplementation, bool bEnabled);

      // Both parts let go.
      long long finalize() override;


   protected:


      // Each implementation whose stored choice reads as enabled joins the enabled list.
      void append_enabled(const ::string_array & straImplementation);


   };


} // namespace apex
