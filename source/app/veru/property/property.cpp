#include "veru/property/property.h"


property & property::operator = (const property & property)
{

   if (this != &property)
   {

      ::payload::operator = (property);

      m_atom = property.m_atom;

   }

   return *this;

}


bool property::holds_value() const
{

   return m_etype != e_payload_new && m_etype != e_payload_null && m_etype != e_payload_no_rank;

}
