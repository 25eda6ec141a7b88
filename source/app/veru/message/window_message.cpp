#include "veru/message/window_message.h"


namespace message
{


   create::create() = default;


   create::~create() = default;


   void create::failed(const ::string & strText)
   {

      m_lresult = -1;

      trace_error_format("%s", strText.c_str());

   }


   activate::activate() = default;


   activate::~activate() = default;


   nc_activate::nc_activate() = default;


   nc_activate::~nc_activate() = default;


   show_window::show_window() = default;


   show_window::~show_window() = default;


   kill_keyboard_focus::kill_keyboard_focus() = default;


   kill_keyboard_focus::~kill_keyboard_focus() = default;


   timer::timer() = default;


   timer::~timer() = default;


   set_keyboard_focus::set_keyboard_focus() = default;


   set_keyboard_focus::~set_keyboard_focus() = default;


   enable::enable() = default;


   enable::~enable() = default;


   mouse_activate::mouse_activate() = default;


   mouse_activate::~mouse_activate() = default;


   erase_bkgnd::erase_bkgnd() = default;


   erase_bkgnd::~erase_bkgnd() = default;


   set_cursor::set_cursor() = default;


   set_cursor::~set_cursor() = default;


   context_menu::context_menu() = default;


   context_menu::~context_menu() = default;


} // namespace message
