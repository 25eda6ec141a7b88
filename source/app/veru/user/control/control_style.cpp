#include "veru/user/control/control_style.h"
#include "veru/user/control/style_base.h"


namespace user
{


   control_style::control_style() = default;
   control_style::~control_style() = default;


   void control_style::update(::user::style_base * pstyle, ::user::interaction * pinteraction)
   {

      m_iStyleRevision = pstyle->m_iStyleRevision;

      rebuild(pstyle, pinteraction);

   }


   void control_style::rebuild(::user::style_base *, ::user::interaction *)
   {

   }


} // namespace user
