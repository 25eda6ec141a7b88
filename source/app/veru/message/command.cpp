#include "veru/message/command.h"


namespace
{


   ::action_context passed_on(const ::data::property_change & change)
   {

      if (!change.m_pactioncontext)
      {

         return ::action_context().passed_to_target();

      }

      return change.m_pactioncontext->passed_to_target();

   }


} // namespace


namespace message
{


   command::command(const ::atom & atomCommand, ::particle * pparticleSource) :
      m_atomCommand(atomCommand)
   {

      m_emessage = ::e_message_command_object;

      m_actioncontext.m_pparticleSource = pparticleSource;

   }


   command::~command() = default;


   void command::enable(bool bEnable, const ::action_context & actioncontext)
   {

      if (m_ptarget.is_set())
      {

         m_ptarget->enable(bEnable, actioncontext);

      }

      m_bEnabled = bEnable;

      m_bEnableWasSet = true;

   }


   void command::set_check(bool bChecked, const ::action_context & actioncontext)
   {

      ::user::check::set_check(bChecked ? ::user::e_check_checked : ::user::e_check_unchecked, actioncontext);

   }


   bool command::set_text(const ::scoped_string & scopedstr, const ::action_context & actioncontext)
   {

      auto ptextTarget = dynamic_cast < ::user::text * >(m_ptarget.m_p);

      if (ptextTarget)
      {

         ptextTarget->set_text(scopedstr, actioncontext.passed_to_target());

      }

      return ::user::text::set_text(scopedstr, actioncontext);

   }


   void command::on_check_change(::data::check_change & change)
   {

      auto pcheckTarget = dynamic_cast < ::user::check * >(m_ptarget.m_p);

      if (!pcheckTarget)
      {

         return;

      }

      pcheckTarget->m_checkproperty.set_linked_property_payload(m_checkproperty.get_linked_property_payload({}), passed_on(*change.m_pchange));

   }


   void command::on_text_change(::data::text_change & change)
   {

      auto ptextTarget = dynamic_cast < ::user::text * >(m_ptarget.m_p);

      if (!ptextTarget)
      {

         return;

      }

      ptextTarget->set_text(get_text(), passed_on(*change.m_pchange));

   }


   long long command::finalize()
   {

      set_flag(::e_flag_finalized);

      m_ptarget.release();

      return ::e_flag_finalized;

   }


   bool command::is_update_answered() const
   {

      return m_bEnableWasSet || m_bUpdateReported || echeck() != ::user::e_check_undefined;

   }


} // namespace message
