#pragma once


#include "veru/color/color.h"
#include "veru/department/department.h"
#include "veru/task/task.h"


namespace user { class activation_token; }


namespace veru
{


   namespace windowing
   {


      class display;


      // The windowing department: the task whose thread runs the native message loop, the
      // way procedures reach that thread, the light or dark preference and the display.
      class windowing :
         public ::veru::department,
         public ::task
      {
      public:


         ::veru::time m_timeThemeChange;
         ::pointer < ::veru::windowing::display > m_pdisplay;


         windowing();
         ~windowing() override;


         // A department's kind codes and a particle's call kinds are both in reach.
         using ::veru::department::call_by_kind;
         using ::particle::call_by_kind;


         virtual void initialize_windowing();
         virtual void windowing_main_loop();
         virtual void windowing_post_quit();
         // Called by the main loop before the system posts its start requests.
         virtual void on_start_main_loop();
         virtual bool init_threads();
         virtual void set_theme_change_time(const ::veru::time & time);
         virtual ::pointer < ::user::activation_token > create_activation_token();
         virtual void show_native_message_box(const ::pointer < ::particle > & pparticle);
         virtual ::color::color get_background_color();
         virtual bool is_dark_mode();
         virtual void set_dark_mode(bool bDark);
         virtual void update_background_color();

         // Call kind 17: a send; by default handed on as the system target's send.
         virtual void _main_send(const ::function < void() > & procedure);
         // Call kind 18: a post; by default handed on as the system target's post.
         virtual void _main_post(const ::function < void() > & procedure);

         // The one display, made through the factory on first request.
         virtual ::veru::windowing::display * display();

         void post_to_self(const ::function < void() > & procedure) override;
         void post_to_self_b(const ::function < void() > & procedure) override;
         long long finalize() override;


      };


   } // namespace windowing


} // namespace veru
