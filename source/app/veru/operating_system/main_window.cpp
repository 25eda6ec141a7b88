#include "veru/operating_system/main_window.h"

#include "veru/exception/interface_only.h"
#include "veru/string/string.h"


namespace operating_system
{


   main_window::main_window() = default;


   main_window::~main_window() = default;


   void * main_window::find_application_window(::operating_system::application *)
   {

      throw ::interface_only();

   }


   bool main_window::is_window()
   {

      return false;

   }


   int main_window::post_close()
   {

      throw ::interface_only();

   }


   int main_window::post_exit()
   {

      throw ::interface_only();

   }


   int main_window::bring_to_front()
   {

      return 0;

   }


   ::string main_window::get_dialog_item_text(const ::int64_array &)
   {

      throw ::interface_only();

   }


   ::string main_window::get_child_window_text(const ::int64_array &)
   {

      throw ::interface_only();

   }


} // namespace operating_system
