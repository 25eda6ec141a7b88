#pragma once


#include "veru/property/linked_property.h"


namespace data
{


   class check_property;


   struct check_change
   {

      ::data::check_property *      m_pproperty;
      ::data::property_change *     m_pchange;

   };


   // A check state linked from a container: an atom of kind 14 at the property's own path.
   class check_property :
      public ::data::linked_property < ::data::check_property, ::data::check_change >
   {
   public:


      using linked_property::linked_property;


      check_property(const check_property &) = delete;
      check_property & operator = (const check_property & property) = default;


      bool is_checked() const;
      // An unset or unchecked state becomes checked, a checked one unchecked.
      bool toggle(const ::action_context & actioncontext);


   };


} // namespace data
