#include "veru/windowing/windowing.h"

#include "veru/factory/construct.h"
#include "veru/exception/exception.h"
#include "veru/handler/topic.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/platform.h"
#include "veru/platform/system.h"
#include "veru/user/input/activation_token.h"
#include "veru/windowing/display.h"
#include "veru/windowing/veru_window.h"


namespace veru
{


   namespace windowing
   {


      namespace
      {


         constexpr long long BACKGROUND_CHANGE_TOPIC = 0x100097;
         constexpr long long WINDOW_TOPIC = 0x100098;


      } // namespace


      windowing::windowing() = default;


      windowing::~windowing() = default;


      void windowing::initialize_windowing()
      {

      }


      void windowing::initialize_synchronization()
      {

         if (m_bSynchronizationInitialized)
         {

            return;

         }

         ::task::initialize_synchronization();

         initialize_windowing();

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

         ::critical_section_lock lock(&m_pcriticalsection);

         m_timeThemeChange = time;

      }


      ::veru::time windowing::theme_change_time()
      {

         ::critical_section_lock lock(&m_pcriticalsection);

         return m_timeThemeChange;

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

         // The light background (a default colour would be opaque black, the dark one).
         return { 255, 255, 255, 255 };

      }


      bool windowing::is_dark_mode()
      {

         return false;

      }


      void windowing::set_dark_mode(bool bDark)
      {

      }


      void windowing::refresh_window_background_color()
      {

      }


      void windowing::update_background_color()
      {

         auto color = get_background_color();

         auto iSum = (int) color.m_uchRed + (int) color.m_uchGreen + (int) color.m_uchBlue;

         set_background_color(iSum / 765.0 <= 0.5, color);

      }


      void windowing::set_background_color(bool bDark, const ::color::color & color)
      {

         if (auto psystem = ::platform::current_system())
         {

            if (color == ::color::color(0, 0, 0, 0))
            {

               psystem->set_dark_mode(bDark);

            }
            else
            {

               psystem->set_background_color(color);

            }

         }

         auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom(0, BACKGROUND_CHANGE_TOPIC)));

         for (auto & pwindow : window_copy())
         {

            pwindow->handle_topic(ptopic, nullptr);

         }

      }


      void windowing::windowing_command(long long iCommand, long long iArgument)
      {

      }


      double windowing::get_dpi()
      {

         return 96.0;

      }


      float windowing::point_to_pixel(float fPoints)
      {

         return (float) (get_dpi() / 72.0 * fPoints);

      }


      void windowing::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
      {

         if (!ptopic || !ptopic->m_atom.is_integer() || ptopic->m_atom.m_iId != WINDOW_TOPIC)
         {

            return;

         }

         for (auto & pwindow : window_copy())
         {

            pwindow->handle_topic(ptopic, phandlercontext);

         }

      }


      ::pointer_array < ::veru::windowing::window > windowing::window_copy()
      {

         ::critical_section_lock lock(&m_pcriticalsection);

         return m_windowa;

      }


      void windowing::_main_send(const ::function < void() > & procedure)
      {

         ::particle::post_to_self(procedure);

      }


      void windowing::_main_post(const ::function < void() > & procedure)
      {

         ::particle::post_to_self_b(procedure);

      }


      void windowing::add_window(::veru::windowing::window * pwindow)
      {

         ::critical_section_lock lock(&m_pcriticalsection);

         if (m_windowa.find_first(pwindow) < 0)
         {

            m_windowa.add(pwindow);

         }

      }


      void windowing::erase_window(::veru::windowing::window * pwindow)
      {

         ::pointer < ::veru::windowing::window > pwindowKeep(pwindow);

         ::critical_section_lock lock(&m_pcriticalsection);

         m_windowa.erase(pwindow);

         if (m_pwindowCapture == pwindow)
         {

            m_pwindowCapture = nullptr;

         }

      }


      ::veru::windowing::window * windowing::get_capture_window()
      {

         return m_pwindowCapture;

      }


      void windowing::windowing_hook(long long)
      {

      }


      ::veru::windowing::window * windowing::get_host_window()
      {

         return nullptr;

      }


      int windowing::windowing_kind()
      {

         return m_iWindowingKind;

      }


      unsigned long long windowing::windowing_thread_id()
      {

         return m_uThreadId;

      }


      ::veru::windowing::windowing * windowing::upper_windowing()
      {

         return nullptr;

      }


      ::veru::windowing::display * windowing::display()
      {

         // Asked first on two threads at once, a second display would replace the first one
         // and free it under the thread that was handed it.
         ::critical_section_lock lock(&m_pcriticalsection);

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

         {

            ::critical_section_lock lock(&m_pcriticalsection);

            m_pdisplay.release();

         }

         return ::task::finalize();

      }


      ::veru::windowing::windowing * system_windowing_if_any()
      {

         auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

         if (!psystem)
         {

            return nullptr;

         }

         try
         {

            return psystem->veru_windowing();

         }
         catch (const ::exception &)
         {

            // No windowing component is registered: nothing is hosted, nothing captured.
            return nullptr;

         }

      }


   } // namespace windowing


} // namespace veru
