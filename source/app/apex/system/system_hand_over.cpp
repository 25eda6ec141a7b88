#include "apex/system/system.h"

#include "veru/handler/request.h"
#include "veru/heap/critical_section.h"
#include "apex/context/context.h"
#include "veru/platform/application.h"
#include "veru/platform/session.h"

#include <chrono>


namespace apex
{


   namespace
   {


      constexpr int HAND_OVER_INTERVAL = 1000;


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

      ::platform::application * papplicationTarget = m_papplication;

      if (m_psessionMain)
      {

         papplicationTarget = m_psessionMain->m_applicationa.is_empty() ? nullptr : m_psessionMain->m_applicationa[0].m_p;

      }

      if (papplicationTarget)
      {

         auto prequest = ::pointer < ::request >::initialize_new(this, new ::request());

         if (auto pcontext = dynamic_cast < ::apex::context * >(papplicationTarget))
         {

            pcontext->request(prequest);

         }

      }

      return true;

   }


} // namespace apex
