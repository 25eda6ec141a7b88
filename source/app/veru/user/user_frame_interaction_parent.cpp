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


   ::user::interaction * frame_interaction::set_parent(::user::interaction * puserinteractionParent)
   {

      if (::is_null(puserinteractionParent) && !m_puserinteractionParent)
      {

         return nullptr;

      }

      if (::is_set(puserinteractionParent) && is_ancestor_of(puserinteractionParent, true))
      {

         return m_puserinteractionParent.m_p;

      }

      if (!on_before_set_parent(puserinteractionParent))
      {

         return m_puserinteractionParent.m_p;

      }

      ::pointer < ::user::interaction > puserinteractionPrevious(m_puserinteractionParent);

      if (::is_set(puserinteractionParent))
      {

         on_set_parent(puserinteractionParent);

         on_after_set_parent();

         return puserinteractionPrevious;

      }

      m_bDetachedFromParent = true;

      m_bSaveTopLevelWindowDisplayAndLayout = true;

      on_set_parent(nullptr);

      if (m_eflag & e_flag_before_top_level_hook)
      {

         restore_window_display_and_layout();

      }

      create_window();

      on_after_set_parent();

      return puserinteractionPrevious;

   }


} // namespace user
