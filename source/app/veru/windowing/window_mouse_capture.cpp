#include "veru/windowing/window.h"

#include "veru/user/interaction/interaction.h"
#include "veru/windowing/windowing_service.h"


namespace windowing
{


   void window::set_mouse_capture(::user::interaction * pinteraction)
   {

      m_puserinteractionMouseCapture = pinteraction;

      set_mouse_capture();

   }


   bool window::release_mouse_capture(::user::interaction *)
   {

      release_mouse_capture();

      m_puserinteractionMouseCapture.release();

      return true;

   }


   void window::set_mouse_capture()
   {

      if (auto pwindowing = ::windowing::system_windowing())
      {

         pwindowing->set_mouse_capture(m_puserthread, this);

      }

   }


   void window::release_mouse_capture()
   {

      if (auto pwindowing = ::windowing::system_windowing())
      {

         pwindowing->release_mouse_capture(m_puserthread, this);

      }

   }


   void window::on_message_capture_changed(::message::message *)
   {

      m_puserinteractionMouseCapture.release();

   }


} // namespace windowing
