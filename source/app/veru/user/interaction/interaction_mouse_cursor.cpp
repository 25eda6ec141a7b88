#include "veru/user/interaction/interaction.h"

#include "veru/exception/exception.h"
#include "veru/message/mouse.h"
#include "veru/user/interaction/drag.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/windowing/cursor.h"
#include "veru/windowing/windowing_service.h"


namespace user
{


   ::windowing::cursor * interaction::get_element_cursor()
   {

      return m_pcursor;

   }


   void interaction::set_element_cursor(::windowing::cursor * pcursor)
   {

      m_pcursor = pcursor;

   }


   void interaction::set_mouse_cursor(::message::mouse * pmouse, ::windowing::cursor * pcursor)
   {

      pmouse->m_pcursor = pcursor;

   }


   ::windowing::cursor * interaction::get_mouse_cursor(::message::mouse * pmouse)
   {

      return pmouse->m_pcursor;

   }


   ::pointer < ::windowing::cursor > interaction::get_cursor_of_kind(::enum_cursor ecursor)
   {

      auto pwindowing = ::windowing::system_windowing();

      if (::is_null(pwindowing))
      {

         return {};

      }

      try
      {

         return pwindowing->get_cursor(ecursor);

      }
      catch (const ::exception & exception)
      {

         // A platform without cursor objects: the message keeps no cursor.
         trace_warning_format("interaction::get_cursor_of_kind %d : %s", (int) ecursor, exception.m_strMessage.c_str());

         return {};

      }

   }


   void interaction::drag_set_cursor(::item * pitem, ::user::mouse * pmouse)
   {

      auto pmessage = dynamic_cast < ::message::mouse * >(pmouse);

      if (::is_null(pmessage))
      {

         ::veru::user::interaction::drag_set_cursor(pitem, pmouse);

         return;

      }

      auto pdrag = find_drag(pitem);

      if (::is_set(pdrag))
      {

         set_mouse_cursor(pmessage, get_cursor_of_kind(pdrag->m_ecursor));

      }

   }


} // namespace user
