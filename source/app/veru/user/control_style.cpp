#include "veru/user/control_style.h"
#include "veru/user/style.h"


namespace user
{


   control_style::control_style() = default;
   control_style::~control_style() = default;


   void control_style::refresh_control_style(::draw2d::graphics * pgraphics, ::user::style * pstyle, ::user::interaction * pinteraction)
   {

      m_iStyleRevision = pstyle->m_iStyleRevision;

      on_update_control_style(pgraphics, pstyle, pinteraction);

   }


   void control_style::on_update_control_style(::draw2d::graphics *, ::user::style *, ::user::interaction *)
   {

   }


} // namespace user
