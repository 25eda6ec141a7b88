#include "veru/user/frame/user_frame_interaction.h"

#include "veru/platform/application.h"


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


   void frame_interaction::on_before_change_parent()
   {

      if (::is_set(m_pcontext))
      {

         m_pcontext->erase_user_interaction_entries(this);

      }

   }


   void frame_interaction::on_after_set_parent()
   {

      ::user::box::on_after_set_parent();

      if (m_puserinteractionParent && ::is_set(m_pcontext))
      {

         m_pcontext->erase_top_level_frame(this);

      }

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
