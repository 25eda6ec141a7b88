#include "veru/message/check.h"


namespace user
{


   check::~check() = default;


   ::user::enum_check check::echeck() const
   {

      if (m_atomCheck.m_etype != ::user::e_atom_check)
      {

         return ::user::e_check_undefined;

      }

      return (::user::enum_check) m_atomCheck.m_iId;

   }


   void check::_set_check(const ::atom & atomCheck, const ::action_context & actioncontext)
   {

      if (m_atomCheck == atomCheck)
      {

         return;

      }

      m_atomCheck = atomCheck;

      on_check_change(actioncontext);

   }


   void check::on_check_change(const ::action_context &)
   {

   }


} // namespace user
