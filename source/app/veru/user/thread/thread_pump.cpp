#include "veru/user/thread/thread.h"

#include "veru/exception/exception.h"
#include "veru/message/enum_message.h"
#include "veru/windowing/windowing_service.h"


namespace user
{


   namespace
   {


      bool is_framework_window_handle(void * oswindow)
      {

         auto pwindowing = ::windowing::system_windowing();

         return ::is_set(pwindowing) && ::is_set(pwindowing->window(oswindow));

      }


   } // namespace


   bool thread::pump_message()
   {

      try
      {

         if (m_message.m_emessage == ::e_message_left_button_down)
         {

            trace_information_format("e_message_left_button_down");

         }
         else if (m_message.m_emessage == ::e_message_left_button_up)
         {

            trace_information_format("e_message_left_button_up");

         }

         if (m_message.m_hwnd && m_message.m_emessage == ::e_message_redraw && is_framework_window_handle(m_message.m_hwnd))
         {

            throw ::exception(::e_status(-2), "Please post e_message_redraw directly to the graphics thread");

         }

         return ::thread::pump_message();

      }
      catch (const ::exception & exception)
      {

         trace_error_format("Exception Reached Thread Loop %s %s", exception.m_strMessage.c_str(), exception.m_strDetails.c_str());

      }
      catch (...)
      {

         trace_error_format("Exception Reached Thread Loop");

      }

      return true;

   }


} // namespace user
