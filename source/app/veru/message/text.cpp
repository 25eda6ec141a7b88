#include "veru/message/text.h"

#include <algorithm>


namespace user
{


   text::text() :
      m_textproperty(this, ::atom(::data::e_atom_identifier, e_property_id_text))
   {

      m_textproperty.hook_callbacks();

      // After the property's hooks: the text sees each change after the property's callbacks.
      m_functionaCheck.add(::data::should_change_function(this, &text::should_text_change));

      m_functionaChange.add(::data::changed_function(this, &text::text_changed));

   }


   text::~text() = default;


   bool text::on_before_text_change(::data::text_change & change)
   {

      return true;

   }


   void text::on_text_change(::data::text_change & change)
   {

   }


   void text::get_text(::string & str) const
   {

      str = m_textproperty.get_text();

   }


   void text::get_text_at(::string & str, long long i1, long long i2) const
   {

      auto path = ::data::text_property::sub_path(::data::e_text_property_text);

      path.add(::atom(::data::e_atom_identifier, i1));

      path.add(::atom(::data::e_atom_identifier, i2));

      str = m_textproperty.get_linked_property_payload(path).get_string();

   }


   ::string text::get_text() const
   {

      return m_textproperty.get_text();

   }


   long long text::get_text_extra() const
   {

      return m_textproperty.get_text_number();

   }


   void text::get_selected_text(::string & str) const
   {

      long long iFirst = 0;

      long long iSecond = 0;

      get_selection(iFirst, iSecond);

      auto strText = m_textproperty.get_text();

      long long iLength = strText.length();

      iFirst = std::clamp(iFirst, 0LL, iLength);

      iSecond = std::clamp(iSecond, 0LL, iLength);

      if (iFirst > iSecond)
      {

         std::swap(iFirst, iSecond);

      }

      str = ::string(strText.m_begin + iFirst, iSecond - iFirst);

   }


   void text::get_selection(long long & iFirst, long long & iSecond) const
   {

      m_textproperty.get_selection(iFirst, iSecond);

   }


   void text::set_selection(long long iFirst, long long iSecond, const ::action_context & actioncontext)
   {

      m_textproperty.set_linked_property_payload(::data::text_property::sub_path(::data::e_text_property_selection_start), ::payload(iFirst), actioncontext);

      m_textproperty.set_selection_end(iSecond, actioncontext);

   }


   bool text::set_text(const ::scoped_string & scopedstr, const ::action_context & actioncontext)
   {

      return m_textproperty.set_text(scopedstr, actioncontext);

   }


   bool text::should_text_change(::data::property_change & change)
   {

      if (!m_textproperty.is_linked_change(change))
      {

         return true;

      }

      ::data::text_change textchange{ &m_textproperty, &change };

      return on_before_text_change(textchange);

   }


   void text::text_changed(::data::property_change & change)
   {

      if (!m_textproperty.is_linked_change(change))
      {

         return;

      }

      ::data::text_change textchange{ &m_textproperty, &change };

      on_text_change(textchange);

   }


} // namespace user
