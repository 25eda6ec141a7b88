#include "veru/property/check_property.h"

#include "veru/message/enum_check.h"


namespace data
{


   bool check_property::is_checked() const
   {

      return get_linked_property_payload({}).is_true();

   }


   bool check_property::toggle(const ::action_context & actioncontext)
   {

      auto echeck = is_checked() ? ::user::e_check_unchecked : ::user::e_check_checked;

      return set_linked_property_payload(::payload(::atom(::user::e_atom_check, echeck)), actioncontext);

   }


} // namespace data
