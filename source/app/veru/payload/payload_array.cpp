#include "veru/payload/payload_array.h"

#include "veru/string_array/string_array.h"


::collection::count payload_array::add_all(const payload_array & payloada)
{

   // Counted first: adding the array to itself must not chase its own new end.
   auto c = payloada.get_count();

   for (::collection::index i = 0; i < c; i++)
   {

      // A copy, since growing may move the element that is being read.
      ::payload payload(payloada.element_at(i));

      add(payload);

   }

   return get_count();

}


::string_array payload_array::to_string_array() const
{

   ::string_array stra;

   for (const auto & payload : *this)
   {

      stra.add(payload.as_string());

   }

   return stra;

}


int payload_array::compare_ci(const payload_array & payloada) const
{

   auto straThis = to_string_array();

   auto straOther = payloada.to_string_array();

   return straThis.case_insensitive_compare(::range < ::string * >(straOther.m_begin, straOther.m_end));

}


int payload_array::compare(const payload_array & payloada) const
{

   auto cThis = get_count();

   auto cOther = payloada.get_count();

   auto cCommon = cThis < cOther ? cThis : cOther;

   for (::collection::index i = 0; i < cCommon; i++)
   {

      auto iOrder = element_at(i).order(payloada.element_at(i));

      if (iOrder != 0)
      {

         return iOrder;

      }

   }

   return cThis < cOther ? -1 : (cThis > cOther ? 1 : 0);

}
