#include "veru/property/property_set.h"

#include "veru/payload/payload_array.h"
#include "veru/payload_text/nesting_guard.h"


namespace
{


   bool orders_equal(const ::payload & a, const ::payload & b)
   {

      try
      {

         return a.order(b) == 0;

      }
      catch (...)
      {

         return false;

      }

   }


   bool contains_equal(const ::payload_array & payloada, const ::payload & payload)
   {

      for (auto & payloadElement : payloada)
      {

         if (orders_equal(payloadElement, payload))
         {

            return true;

         }

      }

      return false;

   }


   // Both sides become lists; the source's elements that the target lacks are appended in order.
   void merge_as_lists(::payload & payloadTarget, const ::payload & payloadSource)
   {

      auto payloadaSource = payloadSource.get_payload_array();

      auto & payloadaTarget = payloadTarget.payload_array_reference();

      for (auto & payloadElement : payloadaSource)
      {

         if (!contains_equal(payloadaTarget, payloadElement))
         {

            payloadaTarget.add(payloadElement);

         }

      }

   }


} // namespace


property_set & property_set::merge(const property_set * pset)
{

   if (!pset || pset == this)
   {

      return *this;

   }

   nesting_guard guard;

   for (::collection::index i = 0; i < pset->get_count(); i++)
   {

      merge_property(pset->property_at(i));

   }

   return *this;

}


void property_set::merge_property(const ::property & propertySource)
{

   auto & propertyTarget = get_or_add_property(propertySource.m_atom);

   auto etypeSource = propertySource.get_type();

   auto etypeTarget = propertyTarget.get_type();

   if (etypeSource == e_payload_new)
   {

      if (etypeTarget != e_payload_new)
      {

         propertyTarget.reset();

      }

      return;

   }

   if (etypeTarget == e_payload_null || etypeTarget == e_payload_object || etypeSource == e_payload_object)
   {

      propertyTarget = static_cast < const ::payload & >(propertySource);

      return;

   }

   if (etypeTarget == e_payload_property_set)
   {

      if (etypeSource == e_payload_property_set)
      {

         auto setCopy = propertySource.held_property_set();

         propertyTarget.held_property_set().merge(&setCopy);

         return;

      }

      merge_into_nested_set(propertyTarget, propertySource);

      return;

   }

   if (propertyTarget.is_empty())
   {

      propertyTarget = static_cast < const ::payload & >(propertySource);

      return;

   }

   if (orders_equal(propertyTarget, propertySource))
   {

      return;

   }

   merge_as_lists(propertyTarget, propertySource);

}


// A scalar merged into a nested set goes into that set under its first free decimal
// key: storing it beside the set would leave two properties under one key, which the
// writers then put into settings files twice.
void property_set::merge_into_nested_set(::property & propertyTarget, const ::property & propertySource)
{

   auto & setNested = propertyTarget.held_property_set();

   for (long long i = 0;; i++)
   {

      ::string strKey;

      strKey.format("%lld", i);

      auto pproperty = setNested.find_property(::atom(strKey));

      if (!pproperty)
      {

         setNested.set_property(::atom(strKey), propertySource);

         return;

      }

      if (!pproperty->holds_value())
      {

         *pproperty = static_cast < const ::payload & >(propertySource);

         return;

      }

   }

}
