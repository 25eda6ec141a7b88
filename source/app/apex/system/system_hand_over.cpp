#include "apex/system/system.h"

#include "veru/handler/request.h"
#include "veru/heap/critical_section.h"
#include "apex/context/context.h"
#include "veru/collection/pointer_array.h"
#include "veru/platform/application.h"
#include "veru/platform/session.h"

#include <chrono>


namespace apex
{


   namespace
   {


      constexpr int HAND_OVER_INTERVAL = 1000;


      // Held while its request runs: the session's task may drop it from the list meanwhile.
      ::pointer < ::platform::application > first_application(::platform::session * psession)
      {

         ::pointer_array < ::platform::application > applicationa;

         psession->copy_applications(applicationa);

         if (applicationa.is_empty())
         {

            return {};

         }

         return applicationa.element_at(0);

      }


   } // namespace


   bool system::hand_over_command_line(::string_array straArguments, ::string)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionSystem);

      auto durationNow = std::chrono::system_clock::now().time_since_epoch();

      m_iHandOverSecond = std::chrono::duration_cast < std::chrono::seconds >(durationNow).count();

      m_iHandOverNanosecond = std::chrono::duration_cast < std::chrono::nanoseconds >(durationNow).count() % 1'000'000'000LL;

      m_iHandOverInterval = HAND_OVER_INTERVAL;

      auto iSeparator = straArguments.find_first(":");

      if (iSeparator < 0)
      {

         auto & straTarget = m_straHandOverOption.has_element() ? m_straHandOverOption : m_straHandOverFile;

         for (auto & strArgument : straArguments)
         {

            straTarget.add(strArgument);

         }

      }
      else
      {

         for (::collection::index i = 0; i < straArguments.get_count(); i++)
         {

            (i < iSeparator ? m_straHandOverFile : m_straHandOverOption).add(straArguments[i]);

         }

      }

      auto psessionMain = held_main_session();

      auto papplicationTarget = psessionMain ? first_application(psessionMain) : m_papplication;

      if (papplicationTarget)
      {

         auto prequest = ::pointer < ::request >::initialize_new(this, new ::request());

         if (auto pcontext = dynamic_cast < ::apex::context * >(papplicationTarget.m_p))
         {

            pcontext->request(prequest);

         }

      }

      return true;

   }


} // namespace apex
