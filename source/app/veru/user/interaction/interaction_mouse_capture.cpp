#include "veru/user/interaction/interaction.h"

#include "veru/exception/throw_exception.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing_service.h"


namespace user
{


   void interaction::set_mouse_capture()
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         ::throw_plain_exception();

      }

      pwindow->set_mouse_capture(this);

   }


   bool interaction::has_mouse_capture()
   {

      auto pwindowing = ::windowing::system_windowing();

      auto pwindow = windowing_window();

      if (::is_null(pwindowing) || ::is_null(pwindow))
      {

         return false;

      }

      return pwindowing->get_mouse_capture(get_user_thread()) == pwindow && pwindow->m_puserinteractionMouseCapture.m_p == this;

   }


   bool interaction::defer_release_mouse_capture()
   {

      trace_information_format("interaction::defer_release_mouse_capture type : %s, atom : %s", type_name(), m_id.as_string().c_str());

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         return false;

      }

      return pwindow->release_mouse_capture(this);

   }


} // namespace user
