#include "veru/platform/system.h"

#include "veru/handler/topic.h"
#include "veru/platform/application.h"
#include "veru/windowing/windowing.h"


namespace platform
{


   namespace
   {


      constexpr long long BACKGROUND_COLOR_CHANGE_TOPIC = 0x100097;


   } // namespace


   ::color::color system::background_color()
   {

      return m_colorBackground;

   }


   double system::background_luminance()
   {

      return m_dBackgroundLuminance;

   }


   void system::set_background_color(const ::color::color & color)
   {

      if (color == m_colorBackground)
      {

         return;

      }

      m_colorBackground = color;

      m_dBackgroundLuminance = (color.m_uchRed + color.m_uchGreen + color.m_uchBlue) / 765.0;

      set_dark_mode(m_dBackgroundLuminance < 0.5);

   }


   bool system::dark_mode()
   {

      // Without a windowing department there is no theme to follow: the flag stands.
      if (!m_pwindowing)
      {

         return m_bDarkBackground;

      }

      auto timeStamp = m_pwindowing->theme_change_time();

      if (timeStamp != m_timeThemeStamp)
      {

         m_bDarkBackground = m_pwindowing->is_dark_mode();

         set_theme_stamp(timeStamp);

      }

      return m_bDarkBackground;

   }


   ::veru::time system::theme_stamp()
   {

      if (m_pwindowing && m_pwindowing->theme_change_time() != m_timeThemeStamp)
      {

         dark_mode();

      }

      return m_timeThemeStamp;

   }


   void system::set_theme_stamp(const ::veru::time & time)
   {

      m_timeThemeStamp = time;

   }


   void system::notify_background_color_change()
   {

      if (!m_papplication)
      {

         return;

      }

      auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom(0, BACKGROUND_COLOR_CHANGE_TOPIC)));

      m_papplication->handle_topic(ptopic, nullptr);

   }


   void system::set_dark_mode(bool bDark)
   {

      m_bDarkBackground = bDark;

      trace_information_format("background_color :: %s\n", bDark ? "Dark" : "Lite");

      notify_background_color_change();

   }


   unsigned int system::system_color(long long iKind)
   {

      bool bDark = dark_mode();

      if (iKind == 0x40000010)
      {

         return bDark ? 0xFF585050u : 0xFFC8CDCDu;

      }

      return bDark ? 0xFFFFFFFFu : 0xFF2A3231u;

   }


   unsigned int system::opaque_black_color()
   {

      return 0xFF000000u;

   }


} // namespace platform
