#include "veru/user/style.h"
#include "veru/user/control_style.h"
#include "veru/user/interaction.h"
#include "veru/user/plain_edit_style.h"


namespace user
{


   style::style() = default;


   style::~style()
   {

      m_pcontrolstylemap.release();

   }


   void style::on_style_changed()
   {

      m_iStyleRevision++;

   }


   void style::get_plain_edit_style(::pointer < ::user::plain_edit_style > & pplaineditstyle, ::draw2d::graphics * pgraphics, ::user::interaction * pinteraction)
   {

      if (!m_pcontrolstylemap)
      {

         m_pcontrolstylemap = ::pointer < ::user::control_style_map >::adopt(new ::user::control_style_map());

      }

      auto & pcontrolstyle = m_pcontrolstylemap->m_map[pinteraction->get_control_style_key()];

      if (!pcontrolstyle)
      {

         pcontrolstyle = ::pointer < ::user::control_style >::adopt(new ::user::plain_edit_style());

      }

      if (pcontrolstyle->m_iStyleRevision != m_iStyleRevision)
      {

         pcontrolstyle->refresh_control_style(pgraphics, this, pinteraction);

      }

      pplaineditstyle = dynamic_cast < ::user::plain_edit_style * >(pcontrolstyle.m_p);

   }



   bool style::get_int(::user::interaction *, int, int, int &)
   {

      return false;

   }


   bool style::get_double(::user::interaction *, int, int, double &)
   {

      return false;

   }


   bool style::get_color(::user::interaction *, long long, int, unsigned int &)
   {

      return false;

   }


   ::rectangle_i32 style::get_margin_rectangle(::user::interaction *)
   {

      return {};

   }


   unsigned int style::get_style_flags(::user::interaction *)
   {

      return 0;

   }


   int style::get_translucency(::user::interaction *)
   {

      return 0;

   }


} // namespace user
