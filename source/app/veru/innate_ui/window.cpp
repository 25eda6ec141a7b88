#include "veru/innate_ui/window.h"

#include "veru/innate_ui/innate_ui.h"


namespace innate_ui
{


   window::window() = default;


   window::~window() = default;


   void window::create()
   {

   }


   void window::create_child(::innate_ui::window * pwindowParent)
   {

   }


   void window::destroy_window()
   {

   }


   void window::center()
   {

   }


   void window::show()
   {

   }


   void window::hide()
   {

   }


   void window::show_front(::user::activation_token * pactivationtoken)
   {

      show();

   }


   void window::set_text(const ::string & str)
   {

   }


   void window::set_position(const ::point_i32 & point)
   {

   }


   void window::set_size(const ::size_i32 & size)
   {

   }


   void window::adjust_for_client_size(const ::size_i32 & size)
   {

      set_size(size);

   }


   void window::set_icon(::innate_ui::icon * picon)
   {

   }


   void window::popup_system_menu(::user::mouse * pmouse)
   {

   }


   void window::_main_send(const ::function < void() > & procedure)
   {

      ::innate_ui::system_innate_ui()->_main_send(procedure);

   }


   void window::_main_post(const ::function < void() > & procedure)
   {

      ::innate_ui::system_innate_ui()->_main_post(procedure);

   }


   void window::post_to_self(const ::function < void() > & procedure)
   {

      _main_send(procedure);

   }


   void window::post_to_self_b(const ::function < void() > & procedure)
   {

      _main_post(procedure);

   }


} // namespace innate_ui
