#pragma once


#include "veru/function/function.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/object/object.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"


namespace veru
{


   namespace windowing
   {


      // The minimal interface's view of the screen; it keeps no screen state, every answer
      // is computed when asked. Work handed to it goes on to the system's windowing.
      class display :
         virtual public ::object
      {
      public:


         display();
         ~display() override;


         // Queued on the windowing's thread; the caller does not wait.
         virtual void main_post(const ::function < void() > & procedure);
         // Returns after the procedure has run.
         virtual void main_send(const ::function < void() > & procedure);
         virtual ::size_i32 get_main_screen_size();
         // Monitor N's rectangle in desktop pixels; false when there is no monitor N.
         virtual bool get_monitor_rectangle(::collection::index iMonitor, ::rectangle_i32 & rectangle);
         virtual ::string system_theme_name();
         // Exactly one text: the wallpaper of index 0.
         virtual ::string_array get_wallpapers();
         virtual ::string get_wallpaper(::collection::index iIndex);
         // Only the first text is set, as index 0.
         virtual void set_wallpapers(const ::string_array & stra);
         virtual void set_wallpaper(::collection::index iIndex, const ::string & str);
         // The platform reads and sets the desktop wallpaper.
         virtual ::string _get_wallpaper(::collection::index iIndex);
         virtual void _set_wallpaper(::collection::index iIndex, const ::string & str);


      };


   } // namespace windowing


} // namespace veru
