#include "aura/application/application.h"

#include "veru/handler/topic.h"
#include "veru/message/action_context.h"
#include "veru/message/check.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_array.h"


namespace aura
{


   namespace
   {


      constexpr int TOPIC_KIND_ID = 1;
      constexpr long long APPLICATION_FORWARD_TOPIC = 1048663;
      constexpr long long APPEARANCE_CHANGE_TOPIC = 1048727;
      constexpr long long CHECK_INITIAL_STATE_TOPIC = 1073741824;
      constexpr long long CHECK_CHANGE_TOPIC = 1073741833;
      // A change the user made, not one the program set.
      constexpr unsigned long long USER_ACTION_FLAG = 1ull << 20;
      constexpr unsigned long long INITIAL_STATE_SOURCE = 8192;
      constexpr const char * AUTO_START_CHECK_BOX = "user_auto_start_checkbox";
      constexpr const char * AUTO_START_ARGUMENT = "--auto_start=1";


      // The log-on start check box the topic concerns; null for any other element.
      ::user::check * auto_start_check_box(::topic * ptopic)
      {

         auto pmatter = dynamic_cast < ::matter * >(ptopic->m_pparticleElement.m_p);

         if (!pmatter || !(pmatter->m_id == ::atom(AUTO_START_CHECK_BOX)))
         {

            return nullptr;

         }

         return dynamic_cast < ::user::check * >(ptopic->m_pparticleElement.m_p);

      }


      // Held: the system may let its node go on another thread meanwhile.
      ::pointer < ::platform::node > system_node()
      {

         auto psystem = ::platform::current_system();

         return psystem ? psystem->held_node() : nullptr;

      }


   } // namespace


   void application::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      if (!ptopic || ptopic->m_atom.m_etype != TOPIC_KIND_ID)
      {

         return;

      }

      switch (ptopic->m_atom.m_iId)
      {
      case APPLICATION_FORWARD_TOPIC:
      {

         if (auto puserinteraction = main_interaction())
         {

            puserinteraction->handle_topic(ptopic, phandlercontext);

         }

         return;

      }
      case APPEARANCE_CHANGE_TOPIC:
      {

         for (auto & puserinteraction : frames_copy())
         {

            if (!puserinteraction)
            {

               continue;

            }

            puserinteraction->set_need_redraw({}, nullptr, {}, false);

            puserinteraction->post_redraw(true);

         }

         return;

      }
      case CHECK_INITIAL_STATE_TOPIC:
      {

         auto pcheck = auto_start_check_box(ptopic);

         auto pnode = system_node();

         if (!pcheck || !pnode)
         {

            return;

         }

         // A registry that cannot be read leaves the box as it is.
         try
         {

            ::action_context actioncontext;

            actioncontext.m_uFlags = INITIAL_STATE_SOURCE;

            pcheck->set_check(pnode->has_current_user_run(m_strAppId) ? ::user::e_check_checked : ::user::e_check_unchecked, actioncontext);

         }
         catch (...)
         {

         }

         return;

      }
      case CHECK_CHANGE_TOPIC:
      {

         auto pcheck = auto_start_check_box(ptopic);

         auto pnode = system_node();

         if (!pcheck || !pnode || !(ptopic->m_actioncontext.m_uFlags & USER_ACTION_FLAG))
         {

            return;

         }

         try
         {

            pnode->set_application_current_user_run(this, AUTO_START_ARGUMENT, pcheck->echeck() == ::user::e_check_checked);

            ptopic->m_iTopicWord |= 1;

         }
         catch (...)
         {

         }

         return;

      }
      default:

         return;

      }

   }


} // namespace aura
