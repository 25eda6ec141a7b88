#include "windowing_win32/windowing/window.h"

#include "veru/user/interaction/veru_interaction.h"


namespace windowing_win32
{


   bool window::serves_built_in_interaction()
   {

      return !m_pinteractionHost && m_puserinteraction.is_set();

   }


   void window::create_child(::user::element * pelementParent)
   {

      if (serves_built_in_interaction())
      {

         ::win32::veru::windowing::window::create_child(pelementParent);

         return;

      }

      ::user::element::create_child(pelementParent);

   }


   void window::set_position(const ::point_i32 & point)
   {

      if (serves_built_in_interaction())
      {

         ::win32::veru::windowing::window::set_position(point);

         return;

      }

      ::veru::windowing::window::set_position(point);

   }


   void window::redraw()
   {

      if (serves_built_in_interaction())
      {

         ::win32::veru::windowing::window::redraw();

         return;

      }

      ::user::element::redraw();

   }


   void window::get_window_rectangle(::rectangle_i32 & rectangle)
   {

      if (serves_built_in_interaction())
      {

         ::win32::veru::windowing::window::get_window_rectangle(rectangle);

         return;

      }

      ::veru::windowing::window::get_window_rectangle(rectangle);

   }


   void window::set_cursor(::enum_cursor ecursor)
   {

      if (serves_built_in_interaction())
      {

         ::win32::veru::windowing::window::set_cursor(ecursor);

         return;

      }

      ::veru::windowing::window::set_cursor(ecursor);

   }


   bool window::has_mouse_capture()
   {

      if (serves_built_in_interaction())
      {

         return ::win32::veru::windowing::window::has_mouse_capture();

      }

      return ::veru::windowing::window::has_mouse_capture();

   }


   void window::show_window()
   {

      if (serves_built_in_interaction())
      {

         ::win32::veru::windowing::window::show_window();

         return;

      }

      ::veru::windowing::window::show_window();

   }


   void window::hide_window()
   {

      if (serves_built_in_interaction())
      {

         ::win32::veru::windowing::window::hide_window();

         return;

      }

      ::veru::windowing::window::hide_window();

   }


   void window::show_system_menu(::user::mouse * pmouse)
   {

      if (serves_built_in_interaction())
      {

         ::win32::veru::windowing::window::show_system_menu(pmouse);

         return;

      }

      ::veru::windowing::window::show_system_menu(pmouse);

   }


   void window::_user_post(const ::function < void() > & procedure)
   {

      if (serves_built_in_interaction())
      {

         ::win32::veru::windowing::window::_user_post(procedure);

         return;

      }

      ::veru::windowing::window::_user_post(procedure);

   }


   long long window::finalize()
   {

      if (serves_built_in_interaction())
      {

         auto iFinalized = ::win32::veru::windowing::window::finalize();

         finalize_channel();

         return iFinalized;

      }

      return ::windowing::window_base::finalize();

   }


} // namespace windowing_win32
