#include "veru/property/text_property.h"


namespace data
{


   ::data::property_path text_property::sub_path(::data::enum_text_property etextproperty)
   {

      return { ::atom(::data::e_atom_identifier, etextproperty) };

   }


   ::string text_property::get_text() const
   {

      return get_linked_property_payload(sub_path(e_text_property_text)).get_string();

   }


   bool text_property::set_text(const ::scoped_string & scopedstr, const ::action_context & actioncontext)
   {

      return set_linked_property_payload(sub_path(e_text_property_text), ::payload(::string(scopedstr)), actioncontext);

   }


   long long text_property::get_text_number() const
   {

      return get_linked_property_payload(sub_path(e_text_property_number)).as_int64();

   }


   void text_property::get_selection(long long & iStart, long long & iEnd) const
   {

      iStart = get_linked_property_payload(sub_path(e_text_property_selection_start)).as_int64();

      iEnd = get_linked_property_payload(sub_path(e_text_property_selection_end)).as_int64();

   }


   void text_property::set_selection_end(long long iEnd, const ::action_context & actioncontext)
   {

      set_linked_property_payload(sub_path(e_text_property_selection_end), ::payload(iEnd), actioncontext);

   }


} // namespace data
