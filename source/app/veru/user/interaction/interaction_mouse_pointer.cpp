#include "veru/user/interaction/interaction.h"

#include "veru/message/mouse.h"
#include "veru/user/interaction/item.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing_service.h"


namespace user
{


   namespace
   {


      // Without a windowing nothing says the release time is not to be kept.
      bool windowing_skips_release_time()
      {

         auto pwindowing = ::windowing::system_windowing();

         return ::is_set(pwindowing) && pwindowing->windowing_query();

      }


   } // namespace


   ::point_i32 interaction::get_pointer_position()
   {

      auto pwindow = windowing_window();

      return ::is_set(pwindow) ? pwindow->m_pointMouseLast : ::point_i32{};

   }


   ::point_i32 interaction::get_client_pointer_position()
   {

      const auto point = get_pointer_position();

      const auto pointOffset = host_to_client_offset(::user::e_layout_design);

      return { point.x + pointOffset.x, point.y + pointOffset.y };

   }


   ::point_i32 interaction::get_absolute_pointer_position()
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         return {};

      }

      auto point = pwindow->m_pointMouseLast;

      pwindow->client_to_screen(point);

      return point;

   }


   ::pointer < ::item > interaction::update_hover_at_pointer(int iZorder)
   {

      auto pmouse = ::pointer < ::message::mouse >::adopt(new ::message::mouse());

      pmouse->m_emessage = ::e_message_mouse_move;

      pmouse->m_pointClient = get_pointer_position();

      pmouse->m_pointScreen = get_absolute_pointer_position();

      return update_hover(pmouse, iZorder);

   }


   bool interaction::is_descendant_hover_target()
   {

      auto puserinteractionParent = get_parent();

      return ::is_set(puserinteractionParent) && puserinteractionParent->is_descendant_hover_target();

   }


   ::pointer < ::item > interaction::drawable_hit_test(const ::point_i32 & point, int iZorder)
   {

      const auto pointOffset = parent_to_client_offset(::user::e_layout_design);

      return hit_test_item_at({ point.x + pointOffset.x, point.y + pointOffset.y }, iZorder);

   }


   void interaction::note_mouse_message(::message::mouse * pmouse)
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         return;

      }

      pwindow->m_pointMouseLast = pmouse->m_pointClient;

   }


   void interaction::note_left_button_up_time()
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow) || windowing_skips_release_time())
      {

         return;

      }

      pwindow->m_timeLastLeftButtonUp = ::veru::time::now();

   }


} // namespace user
