#include "windowing_win32/windowing/window.h"

#include "veru/user/interaction/interaction.h"


namespace windowing_win32
{


   void window::follow_system_placement(const ::rectangle_i32 & rectangleClient)
   {

      auto pinteraction = m_pinteractionHost;

      if (!pinteraction || !is_frame_window() || ::IsIconic(m_hwnd))
      {

         return;

      }

      auto & layout = pinteraction->m_layout;

      const auto point = rectangleClient.top_left();

      const auto size = rectangleClient.size();

      if (layout.design().m_point == point && layout.design().m_size == size && layout.sketch().m_size == size)
      {

         return;

      }

      // The system placed the window: what it shows is what was asked for, so that the next
      // frame is sized from it and no placement of an older request follows.
      for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_lading, ::user::e_layout_layout, ::user::e_layout_design, ::user::e_layout_window })
      {

         auto & state = layout.state(elayout);

         state.m_point = point;

         state.m_size = size;

      }

      pinteraction->set_need_layout(false);

      pinteraction->set_need_redraw(std::vector < ::rectangle_i32 >{}, ::function < void() >{});

      pinteraction->post_redraw(true);

   }


} // namespace windowing_win32
