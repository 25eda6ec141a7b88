#include "veru/user/thread/thread.h"
#include "veru/exception/exception.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/user_message.h"
#include "veru/windowing/window.h"


namespace user
{


   namespace
   {


      // Handed to the element by its id and parameters rather than as an object.
      constexpr unsigned int MESSAGE_BY_ID = 0x8812;


   } // namespace


   long long thread::route_message_object(::message::message * pmessage)
   {

      auto pusermessage = dynamic_cast < ::user::message * >(pmessage);

      if (::is_null(pusermessage) || ::is_null(pusermessage->m_pwindow) || ::is_null(pusermessage->m_pwindow->m_pinteractionHost))
      {

         ::thread::process_message(pmessage);

         return 0;

      }

      ::pointer < ::user::interaction > pinteraction(pusermessage->m_pwindow->m_pinteractionHost);

      if ((unsigned int) pmessage->m_emessage == MESSAGE_BY_ID)
      {

         pinteraction->call_message_handler(pmessage->m_emessage, pmessage->m_wparam, pmessage->m_lparam);

      }
      else
      {

         pinteraction->message_handler(pmessage);

      }

      return 1;

   }


   bool thread::task_iteration()
   {

      auto bContinue = ::thread::task_iteration();

      try
      {

         process_message_objects();

      }
      catch (const ::exception & exception)
      {

         trace_error_format("Exception Reached Thread Loop %s %s", exception.m_strMessage.c_str(), exception.m_strDetails.c_str());

      }

      return bContinue;

   }


   void thread::process_message(::message::message * pmessage)
   {

      route_message_object(pmessage);

   }


} // namespace user
