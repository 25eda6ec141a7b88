#include "veru/user/interaction/interaction.h"

#include "veru/draw2d/graphics.h"
#include "veru/draw2d/save_context.h"
#include "veru/user/control/style_base.h"


namespace user
{


   namespace
   {


      constexpr unsigned int FRAME_FLAG_BACKGROUND = 1;
      constexpr unsigned int FRAME_FLAG_MOVE_SIZE_FRAME = 2;


   } // namespace


   void interaction::before_content_hook(::draw2d::graphics * pgraphics)
   {

      if (!(m_uFrameFlags & FRAME_FLAG_BACKGROUND))
      {

         return;

      }

      auto puserinteractionTop = get_top_level();

      if (::is_set(puserinteractionTop) && puserinteractionTop->draws_own_background())
      {

         return;

      }

      draw_background(pgraphics);

   }


   void interaction::after_content_hook(::draw2d::graphics * pgraphics)
   {

      if (!(m_uFrameFlags & FRAME_FLAG_MOVE_SIZE_FRAME) || !takes_focus_on_click())
      {

         return;

      }

      // The style frames the element's rectangle in its parent's coordinates; the hook stands
      // at the origin of the element's scrolled content.
      ::draw2d::save_context savecontext(pgraphics);

      double dx = 0.0;

      double dy = 0.0;

      get_scroll_offset(::user::e_layout_design, dx, dy);

      const auto point = m_layout.design().m_point;

      pgraphics->offset_origin((int) dx - point.x, (int) dy - point.y);

      draw_move_size_frame(pgraphics);

   }


   void interaction::draw_move_size_frame(::draw2d::graphics * pgraphics)
   {

      if (auto pstyle = get_style_for_graphics(pgraphics))
      {

         pstyle->draw_frame(this, pgraphics);

      }

   }


   void interaction::draw_move_size_frame_2(::draw2d::graphics * pgraphics)
   {

      if (auto pstyle = get_style_for_graphics(pgraphics))
      {

         pstyle->draw_rotated_frame(this, pgraphics);

      }

   }


   bool interaction::draws_own_background()
   {

      return false;

   }


} // namespace user
