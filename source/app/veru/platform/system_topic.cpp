#include "veru/platform/system.h"

#include "veru/handler/topic.h"
#include "veru/hyperlink/hyperlink.h"
#include "veru/nano/nano.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/property/property.h"
#include "veru/sequence/extended_topic.h"
#include "veru/task/task.h"
#include "veru/trace/trace_statement.h"
#include "veru/windowing/windowing.h"


namespace platform
{


   namespace
   {


      constexpr long long SYSTEM_THEME_CHANGE_TOPIC = 0x100096;
      constexpr long long OPEN_HYPERLINK_TOPIC = 0x10006c;
      constexpr long long APPLICATION_FORWARD_TOPIC = 0x100057;
      constexpr long long OPEN_FILE_TOPIC = 0x1000ac;
      constexpr long long WINDOWING_HOOK_TOPIC = 0x4000004b;
      constexpr long long HOST_WINDOW_TOPIC = 0x4000004c;


      // A link from a topic comes from outside: only web and mail addresses reach the browser.
      bool is_openable_link(const ::string & strLink)
      {

         for (auto pszScheme : { "http://", "https://", "mailto:" })
         {

            if (::string::begins_ci(strLink, ::string(pszScheme)))
            {

               return true;

            }

         }

         return false;

      }


   } // namespace


   void system::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      if (!ptopic || !ptopic->m_atom.is_integer())
      {

         return;

      }

      switch (ptopic->m_atom.m_iId)
      {
      case WINDOWING_HOOK_TOPIC:
      {

         veru_windowing()->windowing_hook(0);

         return;

      }
      case HOST_WINDOW_TOPIC:
      {

         // A host window's host interaction would be started here; no window of this program
         // is one, so asking for the host window is all there is to do.
         veru_windowing()->get_host_window();

         return;

      }
      case SYSTEM_THEME_CHANGE_TOPIC:
      {

         bool bDark = ptopic->find_or_add_property("wparam").is_true();

         set_background_color(bDark ? ::color::color(0, 0, 0, 255) : ::color::color(255, 255, 255, 255));

         if (m_pnano)
         {

            m_pnano->handle_topic(ptopic, phandlercontext);

         }

         return;

      }
      case OPEN_HYPERLINK_TOPIC:
      {

         auto pextendedtopic = ptopic->get_extended_topic();

         auto phyperlink = pextendedtopic ? ::as_hyperlink(pextendedtopic->m_payload) : ::pointer < ::hyperlink >();

         if (!phyperlink)
         {

            return;

         }

         if (!is_openable_link(phyperlink->m_strLink))
         {

            trace_warning() << "link not opened (only http, https and mailto are): " << phyperlink->m_strLink;

            return;

         }

         open_internet_link(phyperlink->m_strLink, phyperlink->m_strProfile, phyperlink->m_strTarget);

         return;

      }
      case APPLICATION_FORWARD_TOPIC:

         if (m_papplication)
         {

            m_papplication->handle_topic(ptopic, phandlercontext);

         }

         return;

      case OPEN_FILE_TOPIC:

         if (m_papplication)
         {

            ::string strFile;

            strFile.format("%lld", ptopic->find_or_add_property("wparam").as_int64());

            m_papplication->request_open_file(strFile);

         }

         return;

      default:

         return;

      }

   }


   void system::call_handler_hook(long long iValue, void * p)
   {

      if (auto ptask = system_task_part())
      {

         ptask->handler_hook(iValue, p, nullptr);

      }

   }


   bool system::node_hook_14()
   {

      return m_pnode && m_pnode->node_hook_14();

   }


   bool system::node_hook_15()
   {

      return m_pnode && m_pnode->node_hook_15();

   }


} // namespace platform
