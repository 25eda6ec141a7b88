#pragma once


#include "veru/property/linked_property.h"


namespace data
{


   // The sub-keys of a text property's values (identifier atoms below the property's atom).
   enum enum_text_property : long long
   {
      e_text_property_text = 25,
      e_text_property_selection_start = 26,
      e_text_property_selection_end = 27,
      e_text_property_number = 30,
   };


   class text_property;


   struct text_change
   {

      ::data::text_property *       m_pproperty;
      ::data::property_change *     m_pchange;

   };


   // A text with its selection linked from a container; a change of any of its sub-values
   // reaches the text callbacks.
   class text_property :
      public ::data::linked_property < ::data::text_property, ::data::text_change >
   {
   public:


      using linked_property::linked_property;


      text_property(const text_property &) = delete;
      text_property & operator = (const text_property & property) = default;


      static ::data::property_path sub_path(::data::enum_text_property etextproperty);


      ::string get_text() const;
      bool set_text(const ::scoped_string & scopedstr, const ::action_context & actioncontext);
      long long get_text_number() const;
      void get_selection(long long & iStart, long long & iEnd) const;
      void set_selection_end(long long iEnd, const ::action_context & actioncontext);


   };


} // namespace data
