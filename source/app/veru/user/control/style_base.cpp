#include "veru/user/control/style_base.h"
#include "veru/color/color.h"
#include "veru/handler/topic.h"
#include "veru/platform/system.h"
#include "veru/signal/signal.h"
#include "veru/user/control/control_style.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/plain_edit/plain_edit_style.h"


namespace user
{


   style_base::style_base() = default;


   style_base::~style_base()
   {

      m_pcontrolstylemap.release();

   }


   long long style_base::topic_id(::topic * ptopic)
   {

      if (!ptopic || !ptopic->m_atom.is_integer())
      {

         return 0;

      }

      return ptopic->m_atom.m_iId;

   }


   void style_base::on_initialize(long long iA, long long iB, long long iC)
   {

      ::manager::on_initialize(iA, iB, iC);

      if (auto pmanager = dynamic_cast < ::manager * >(::platform::current_system()))
      {

         pmanager->get_signal_default(::atom(1, e_topic_appearance_change))->add_subscriber(this);
         pmanager->get_signal_default(::atom(1, e_topic_background_change))->add_subscriber(this);

      }

      update_appearance();

   }


   void style_base::handle_topic(::topic * ptopic, ::handler_context *)
   {

      const auto iId = topic_id(ptopic);

      if (iId == e_topic_appearance_change || iId == e_topic_background_change)
      {

         update_appearance();

      }

   }


   void style_base::on_appearance_change()
   {

   }


   void style_base::update_appearance()
   {

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         return;

      }

      if (psystem->theme_stamp() == m_timeAppearance)
      {

         return;

      }

      m_bDark = psystem->dark_mode();

      m_timeAppearance = psystem->theme_stamp();

   }


   bool style_base::is_dark()
   {

      auto psystem = ::platform::current_system();

      if (psystem && psystem->theme_stamp() != m_timeAppearance)
      {

         on_appearance_change();

         update_appearance();

      }

      return m_bDark;

   }


   bool style_base::draw_check_box(::draw2d::graphics *, ::user::interaction *)
   {

      return false;

   }


   bool style_base::draw_check_mark(::user::interaction *, int, const ::rectangle_i32 &, ::draw2d::graphics *)
   {

      return false;

   }


   ::rectangle_i32 style_base::get_padding(::user::interaction *)
   {

      return {};

   }


   bool style_base::draw_frame(::user::interaction *, ::draw2d::graphics *)
   {

      return false;

   }


   bool style_base::draw_rotated_frame(::user::interaction *, ::draw2d::graphics *)
   {

      return false;

   }


   unsigned int style_base::get_color(::user::interaction *, long long, int)
   {

      return 0;

   }


   bool style_base::get_int(::user::interaction *, int, int, int &)
   {

      return false;

   }


   bool style_base::get_double(::user::interaction *, int, int, double &)
   {

      return false;

   }


   ::rectangle_i32 style_base::get_margin_rectangle(::user::interaction *)
   {

      return {};

   }


   unsigned int style_base::get_style_flags(::user::interaction *)
   {

      return 0;

   }


   int style_base::get_translucency(::user::interaction *)
   {

      return 0;

   }


   void style_base::on_style_changed()
   {

      m_iStyleRevision++;

   }


   void style_base::get_plain_edit_style(::pointer < ::user::plain_edit_style > & pplaineditstyle, ::draw2d::graphics *, ::user::interaction * pinteraction)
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

         pcontrolstyle->update(this, pinteraction);

      }

      pplaineditstyle = dynamic_cast < ::user::plain_edit_style * >(pcontrolstyle.m_p);

   }


   ::color::color style_base::color_of(unsigned int u)
   {

      return ::color::color((unsigned char) (u & 0xFF), (unsigned char) ((u >> 8) & 0xFF), (unsigned char) ((u >> 16) & 0xFF), (unsigned char) ((u >> 24) & 0xFF));

   }


} // namespace user
