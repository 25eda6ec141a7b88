#include "veru/message/check.h"


namespace user
{


   check::check() :
      m_checkproperty(this, ::atom(::data::e_atom_identifier, e_property_id_check))
   {

      m_checkproperty.hook_callbacks();

      // After the property's hooks: the check sees each change after the property's callbacks.
      m_functionaCheck.add(::data::should_change_function(this, &check::should_check_change));

      m_functionaChange.add(::data::changed_function(this, &check::check_changed));

   }


   check::~check() = default;


   bool check::on_before_check_change(::data::check_change & change)
   {

      return true;

   }


   void check::on_check_change(::data::check_change & change)
   {

   }


   ::user::enum_check check::echeck() const
   {

      return m_checkproperty.get_linked_property_payload({}).as_check();

   }


   bool check::is_check_unset() const
   {

      return m_checkproperty.get_linked_property_payload({}).is_empty();

   }


   bool check::set_check(::user::enum_check echeck, const ::action_context & actioncontext)
   {

      return m_checkproperty.set_linked_property_payload(::payload(::atom(::user::e_atom_check, echeck)), actioncontext);

   }


   bool check::should_check_change(::data::property_change & change)
   {

      if (!m_checkproperty.is_linked_change(change))
      {

         return true;

      }

      ::data::check_change checkchange{ &m_checkproperty, &change };

      return on_before_check_change(checkchange);

   }


   void check::check_changed(::data::property_change & change)
   {

      if (!m_checkproperty.is_linked_change(change))
      {

         return;

      }

      ::data::check_change checkchange{ &m_checkproperty, &change };

      on_check_change(checkchange);

   }


} // namespace user
