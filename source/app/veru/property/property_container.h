#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/collection/pointer_array.h"
#include "veru/function/function.h"
#include "veru/property/property_listener.h"
#include "veru/property/property_set.h"


namespace data
{


   // Named properties whose changes check functions and listeners may refuse: when none refuses,
   // the value is stored and the change functions, then the listeners, are told. No lock: the
   // owner serialises changes.
   class property_container :
      virtual public ::particle
   {
   public:


      ::property_set m_propertyset;
      ::pointer_array < ::data::property_listener > m_listenera;
      ::comparable_array < ::function < bool(::data::property_change &) > > m_functionaCheck;
      ::comparable_array < ::function < void(::data::property_change &) > > m_functionaChange;


      property_container();
      ~property_container() override;


      virtual bool set_property(const ::data::property_path & path, const ::payload & payload, const ::action_context * pactioncontext);
      virtual ::payload & get_property(::payload & payloadResult, const ::data::property_path & path);
      virtual void apply_property_change(::data::property_change & change);
      // A property never set is added, unset.
      virtual ::payload & property_value(::payload & payloadResult, const ::data::property_path & path);
      // Check functions first, then listeners; the first refusal ends the test.
      virtual bool can_change_property(::data::property_change & change);
      virtual void on_property_changed(::data::property_change & change);


      // Drops the values, the listeners and the functions (breaks container-listener cycles).
      long long finalize() override;


   };


} // namespace data
