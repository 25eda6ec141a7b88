#pragma once


#include "veru/payload/payload.h"


// One named value of a property set: the value, then its key.
class property :
   public ::payload
{
public:


   ::atom m_atom;


   property() = default;
   explicit property(const ::atom & atom) : m_atom(atom) {}
   property(const property & property) = default;


   property & operator = (const property & property);
   property & operator = (const ::payload & payload) { ::payload::operator = (payload); return *this; }


   const ::atom & name() const { return m_atom; }

   // A value is held unless the kind is new, null or 6.
   bool holds_value() const;


};
