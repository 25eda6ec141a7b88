#include "aura/user/form_handler.h"

#include "veru/user/control/check_box.h"
#include "veru/user/control/still.h"


namespace user
{


   form_handler::form_handler() = default;


   form_handler::~form_handler()
   {

      m_pparticleFormB.release();

      m_pparticleFormA.release();

   }


   void form_handler::form_handler_operation()
   {

   }


   ::pointer < ::user::check_box > form_handler::create_check_box(::user::interaction * puserinteractionParent, const ::atom & atom)
   {

      ::pointer < ::user::check_box > pcheckbox = ::user::new_check_box(this);

      if (!pcheckbox)
      {

         return {};

      }

      create_form_control(pcheckbox, puserinteractionParent, atom);

      return pcheckbox;

   }


   ::pointer < ::user::still > form_handler::create_still(::user::interaction * puserinteractionParent, const ::string & strText)
   {

      auto pstill = ::pointer < ::user::still >::initialize_new(this, new ::user::still());

      create_form_control(pstill, puserinteractionParent, pstill->m_id);

      pstill->set_text(strText);

      return pstill;

   }


   void form_handler::create_form_control(::user::interaction * puserinteraction, ::user::interaction * puserinteractionParent, const ::atom & atom)
   {

      puserinteraction->create_child_with_id(puserinteractionParent, atom);

      puserinteraction->display(::e_display_normal);

      puserinteraction->set_need_layout(false);

   }


} // namespace user
