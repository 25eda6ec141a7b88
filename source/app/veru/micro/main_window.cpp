#include "veru/micro/main_window.h"

#include "veru/property/property.h"
#include "veru/string/string.h"
#include "veru/windowing/veru_window.h"


namespace
{


   bool main_window_is_command(const char * pszCommand, const char * pszName)
   {

      return ::string(::is_set(pszCommand) ? pszCommand : "") == pszName;

   }


} // namespace


namespace micro
{


   main_window::main_window() = default;


   main_window::~main_window() = default;


   ::micro::main_window * main_window::get_main_window()
   {

      return this;

   }


   bool main_window::run()
   {

      defer_show_window();

      return true;

   }


   void main_window::defer_show_window()
   {

      if (::is_set(get_parent_interaction()))
      {

         return;

      }

      auto pwindow = veru_windowing_window();

      if (::is_set(pwindow))
      {

         pwindow->show_window();

      }

   }


   void main_window::hide()
   {

      if (::is_set(get_parent_interaction()))
      {

         return;

      }

      auto pwindow = veru_windowing_window();

      if (::is_set(pwindow))
      {

         pwindow->hide_window();

      }

   }


   ::string & main_window::get_window_text(::string & str)
   {

      str = find_or_add_property("main_window.title").as_string();

      return str;

   }


   void main_window::handle_system_command(const char * pszCommand, ::user::activation_token * pactivationtoken)
   {

      bool bMove = main_window_is_command(pszCommand, "***move");

      if (!bMove && !main_window_is_command(pszCommand, "***size"))
      {

         ::veru::user::interaction::handle_system_command(pszCommand, pactivationtoken);

         return;

      }

      print_line_out(bMove ? "reaching here?!" : "also here");

      auto pwindow = veru_windowing_window();

      if (::is_null(pwindow))
      {

         return;

      }

      pwindow->set_mouse_capture();

      if (bMove)
      {

         pwindow->m_bSystemMove = true;

      }
      else
      {

         pwindow->m_bSystemSize = true;

      }

   }


   ::point_i32 main_window::element_to_window_offset()
   {

      if (::is_set(windowing_host_window()))
      {

         return ::micro::elemental::element_to_window_offset();

      }

      return {};

   }


   void main_window::set_position(const ::point_i32 & point)
   {

      if (m_pwindow)
      {

         m_pwindow->set_position(point);

      }

   }


   void main_window::get_window_rectangle(::rectangle_i32 & rectangle)
   {

      auto pwindow = veru_windowing_window();

      if (::is_null(pwindow))
      {

         rectangle = {};

         return;

      }

      pwindow->get_window_rectangle(rectangle);

   }


} // namespace micro
