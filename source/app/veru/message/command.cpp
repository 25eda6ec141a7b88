#include "veru/message/command.h"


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

      auto echeck = bChecked ? ::user::e_check_checked : ::user::e_check_unchecked;

      _set_check(::atom(::user::e_atom_check, echeck), actioncontext);

   }


   bool command::set_text(const ::scoped_string & scopedstr, const ::action_context & actioncontext)
   {

      auto ptextTarget = dynamic_cast < ::user::text * >(m_ptarget.m_p);

      if (ptextTarget)
      {

         ptextTarget->_set_text(scopedstr, actioncontext.passed_to_target());

      }

      return _set_text(scopedstr, actioncontext);

   }


   void command::on_check_change(const ::action_context & actioncontext)
   {

      auto pcheckTarget = dynamic_cast < ::user::check * >(m_ptarget.m_p);

      if (!pcheckTarget)
      {

         return;

      }

      pcheckTarget->_set_check(m_atomCheck, actioncontext.passed_to_target());

   }


   void command::on_text_change(const ::action_context & actioncontext)
   {

      auto ptextTarget = dynamic_cast < ::user::text * >(m_ptarget.m_p);

      if (!ptextTarget)
      {

         return;

      }

      ptextTarget->_set_text(m_strText, actioncontext.passed_to_target());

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
