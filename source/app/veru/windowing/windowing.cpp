#include "veru/windowing/windowing.h"

#include "veru/factory/construct.h"
#include "veru/user/activation_token.h"
#include "veru/windowing/display.h"


namespace veru
{


   namespace windowing
   {


      windowing::windowing() = default;


      windowing::~windowing() = default;


      void windowing::initialize_windowing()
      {

      }


      void windowing::windowing_main_loop()
      {

      }


      void windowing::windowing_post_quit()
      {

      }


      void windowing::on_start_main_loop()
      {

      }


      bool windowing::init_threads()
      {

         return true;

      }


      void windowing::set_theme_change_time(const ::veru::time & time)
      {

         m_timeThemeChange = time;

      }


      ::pointer < ::user::activation_token > windowing::create_activation_token()
      {

         return {};

      }


      void windowing::show_native_message_box(const ::pointer < ::particle > & pparticle)
      {

      }


      ::color::color windowing::get_background_color()
      {

         return {};

      }


      bool windowing::is_dark_mode()
      {

         return false;

      }


      void windowing::set_dark_mode(bool bDark)
      {

      }


      void windowing::update_background_color()
      {

      }


      void windowing::_main_send(const ::function < void() > & procedure)
      {

         ::particle::post_to_self(procedure);

      }


      void windowing::_main_post(const ::function < void() > & procedure)
      {

         ::particle::post_to_self_b(procedure);

      }


      ::veru::windowing::display * windowing::display()
      {

         if (!m_pdisplay)
         {

            ::factory::__øconstruct(this, ::factory::process_factory(), m_pdisplay);

         }

         return m_pdisplay;

      }


      void windowing::post_to_self(const ::function < void() > & procedure)
      {

         _main_send(procedure);

      }


      void windowing::post_to_self_b(const ::function < void() > & procedure)
      {

         _main_post(procedure);

      }


      long long windowing::finalize()
      {

         m_pdisplay.release();

         return ::task::finalize();

      }


   } // namespace windowing


} // namespace veru
