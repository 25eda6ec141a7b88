#include "apex/application/application.h"
#include "apex/system/system.h"

#include "veru/exception/exception.h"
#include "veru/message/message.h"
#include "veru/platform/session.h"
#include "veru/platform/system.h"


namespace apex
{


   namespace
   {


      constexpr long long THREAD_EXCEPTION_WITHOUT_MESSAGE = -2147481646LL;
      constexpr long long STATUS_SHOWN_AS_WARNING = -2147483639LL;
      constexpr long long STATUS_SHOWN_AS_INFORMATION = -2147483585LL;

      constexpr long long MESSAGE_CREATE = 1;
      constexpr long long MESSAGE_PAINT = 15;
      constexpr long long MESSAGE_COMMAND = 0x111;

      constexpr unsigned int BOX_WARNING_SYSTEM_MODAL = 0x1030;
      constexpr unsigned int BOX_INFORMATION = 0x40;


   } // namespace


   ::string application::directrix_text()
   {

      if (!m_strDirectrixFirst.is_empty())
      {

         return m_strDirectrixFirst;

      }

      if (!m_strDirectrixSecond.is_empty())
      {

         return m_strDirectrixSecond;

      }

      return m_strAppId;

   }


   void application::request_exit(int iLevel)
   {

      if (iLevel == 0)
      {

         return;

      }

      m_iExitLevel = 3;

      switch (iLevel)
      {
      case 1:
         finalize();
         break;
      case 2:
         if (auto psession = ::apex::current_main_session())
         {
            psession->finalize();
         }
         break;
      case 3:
         if (auto psystem = ::platform::current_system())
         {
            psystem->finalize();
         }
         break;
      default:
         break;
      }

   }


   bool application::finish_system_unless_session()
   {

      if (m_strKindText == "session" || m_strAppName == "session")
      {

         return true;

      }

      if (auto psystem = ::platform::current_system())
      {

         psystem->finalize();

      }

      return true;

   }


   bool application::check_session_start()
   {

      return true;

   }


   void application::requires_core_and_os()
   {

      throw ::exception(::error_failed, "core and os");

   }


   void application::report_thread_exception(const ::exception & exception, ::message::message * pmessage)
   {

      if (!pmessage)
      {

         throw ::exception(::e_status(THREAD_EXCEPTION_WITHOUT_MESSAGE));

      }

      auto iMessage = (long long) pmessage->m_emessage;

      if (iMessage == MESSAGE_CREATE)
      {

         pmessage->m_lresult = -1;

         return;

      }

      if (iMessage == MESSAGE_PAINT)
      {

         pmessage->m_lresult = 0;

         return;

      }

      pmessage->m_lresult = iMessage == MESSAGE_COMMAND ? 1 : 0;

      auto iStatus = exception.m_estatus.as_i64();

      if (iStatus == STATUS_SHOWN_AS_WARNING)
      {

         application_message_box(exception, BOX_WARNING_SYSTEM_MODAL, {});

      }
      else if (iStatus == STATUS_SHOWN_AS_INFORMATION)
      {

         application_message_box(exception, BOX_INFORMATION, {});

      }

   }


   void application::application_message_box(const ::exception &, unsigned int, const ::scoped_string &)
   {

      // No user interface at this layer: the upper layers show the box.
      interaction_required();

   }


} // namespace apex
