#include "veru/windowing/display.h"

#include "veru/exception/exception.h"
#include "veru/platform/system.h"
#include "veru/string_array/string_array.h"
#include "veru/windowing/windowing.h"


namespace veru
{


   namespace windowing
   {


      namespace
      {


         ::veru::windowing::windowing * system_windowing()
         {

            auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

            if (!psystem)
            {

               throw ::exception(::error_wrong_state, "display: no system to hand the procedure to");

            }

            return psystem->veru_windowing();

         }


      } // namespace


      display::display() = default;


      display::~display() = default;


      void display::main_post(const ::function < void() > & procedure)
      {

         system_windowing()->call_by_kind(::e_call_kind_post_to_self_b, procedure);

      }


      void display::main_send(const ::function < void() > & procedure)
      {

         system_windowing()->call_by_kind(::e_call_kind_post_to_self, procedure);

      }


      ::size_i32 display::get_main_screen_size()
      {

         return { 800, 600 };

      }


      bool display::get_monitor_rectangle(::collection::index iMonitor, ::rectangle_i32 & rectangle)
      {

         return false;

      }


      ::string display::system_theme_name()
      {

         return "System Theme";

      }


      ::string_array display::get_wallpapers()
      {

         ::string_array stra;

         stra.add(get_wallpaper(0));

         return stra;

      }


      ::string display::get_wallpaper(::collection::index iIndex)
      {

         return _get_wallpaper(iIndex);

      }


      void display::set_wallpapers(const ::string_array & stra)
      {

         if (stra.is_empty())
         {

            return;

         }

         set_wallpaper(0, stra[0]);

      }


      void display::set_wallpaper(::collection::index iIndex, const ::string & str)
      {

         _set_wallpaper(iIndex, str);

      }


      ::string display::_get_wallpaper(::collection::index iIndex)
      {

         return {};

      }


      void display::_set_wallpaper(::collection::index iIndex, const ::string & str)
      {

      }


   } // namespace windowing


} // namespace veru
