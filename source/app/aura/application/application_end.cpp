#include "aura/application/application.h"

#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/task.h"


namespace aura
{


   namespace
   {


      // "session_start" is there and empty; an explicit null is there too, only the
      // placeholder a lookup leaves behind is not.
      bool session_start_is_empty(::property_set * ppropertyset)
      {

         auto pproperty = ppropertyset ? ppropertyset->find_property("session_start") : nullptr;

         auto etype = pproperty ? pproperty->get_type() : ::e_payload_new;

         const bool bPresent = etype != ::e_payload_new && etype != ::e_payload_nothing;

         return bPresent && pproperty->is_empty();

      }


   } // namespace


   bool application::request_application_close(long long iA, long long iB)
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

      if (session_start_is_empty(m_ppropertyset))
      {

         return true;

      }

      if (auto ptask = dynamic_cast < ::task * >(psystem))
      {

         ptask->request_finish();

      }

      return true;

   }


   bool application::finish_system_unless_session_start()
   {

      if (m_strKindText == "session" && session_start_is_empty(m_ppropertyset))
      {

         return true;

      }

      if (auto psystem = ::platform::current_system())
      {

         psystem->finalize();

      }

      return true;

   }


} // namespace aura
