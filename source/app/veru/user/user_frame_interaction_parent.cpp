#include "veru/user/user_frame_interaction.h"


namespace user
{


   bool frame_interaction::should_perform_layout()
   {

      if (::user::box::should_perform_layout())
      {

         return true;

      }

      return m_layout.sketch().m_size != m_layout.design().m_size;

   }


   bool frame_interaction::may_set_parent(::user::interaction * puserinteractionParent)
   {

      return on_before_set_parent(puserinteractionParent);

   }


   void frame_interaction::on_detach_from_parent()
   {

      m_bSaveTopLevelWindowDisplayAndLayout = true;

   }


   void frame_interaction::on_before_become_top_level()
   {

      restore_window_display_and_layout();

   }


} // namespace user
