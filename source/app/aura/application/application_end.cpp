#include "aura/application/application.h"

#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/task.h"


namespace aura
{


   bool application::close_if_allowed(long long iA, long long iB)
   {

      if (!can_close(iA, iB))
      {

         return false;

      }

      show_main_interaction_default();

      request_exit(1);

      return true;

   }


   bool application::finish_system_unless_session()
   {

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         return true;

      }

      if (m_strKindText != "session" && m_strAppName != "session")
      {

         psystem->finalize();

         return true;

      }

      auto pproperty = m_ppropertyset ? m_ppropertyset->find_property("session_start") : nullptr;

      auto etype = pproperty ? pproperty->get_type() : ::e_payload_new;

      const bool bPresent = etype != ::e_payload_new && etype != ::e_payload_null && etype != ::e_payload_no_rank;

      if (bPresent && pproperty->is_empty())
      {

         return true;

      }

      if (auto ptask = dynamic_cast < ::task * >(psystem))
      {

         ptask->request_finish();

      }

      return true;

   }


} // namespace aura
