#include "aura/application/application.h"

#include "aura/component/component.h"
#include "aura/session/session.h"
#include "aura/shell/shell_open.h"
#include "aura/system/system.h"
#include "aura/theme/theme.h"
#include "aura/user/user.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/platform/system.h"
#include "veru/signal/signal.h"
#include "veru/sockets/http_session.h"


namespace aura
{


   namespace
   {


      constexpr long long APPLICATION_FORWARD_SIGNAL = 1048663;


      // The configuration's word for the 3D back-end; anything else is OpenGL.
      ::string graphics3d_of(::string strText)
      {

         strText.make_lower();

         for (auto psz : { "directx11", "opengl", "vulkan" })
         {

            if (strText == psz)
            {

               return psz;

            }

         }

         return "opengl";

      }


   } // namespace


   application::application()
   {

      set_optional_flag(e_byte_fourteenth_switch, false);

   }


   application::~application() = default;


   void application::register_factory_items()
   {

      ::aqua::application::register_factory_items();

      if (auto pfactory = factory_map())
      {

         pfactory->add_factory_item < ::aura::system, ::platform::system >();

         pfactory->add_factory_item < ::aura::session, ::platform::session >();

         pfactory->add_factory_item < ::user::user, ::user::user >();

         pfactory->add_factory_item < ::aura::component, ::aura::component >();

      }

   }


   void application::process_init()
   {

      ::aqua::application::process_init();

      trace_information_format("axis::application::process_init");

      trace_information_format("aura::application::process_init success");

   }


   void application::init1()
   {

      ::aqua::application::init1();

      trace_information_format("apex::application::init1 end");

      touch_time_stamp(0, 0, 0);

   }


   void application::init2()
   {

      ::aqua::application::init2();

      signal_init2();

   }


   void application::init_application()
   {

      ::aqua::application::init_application();

      choose_graphics3d();

      if (auto pmanager = dynamic_cast < ::manager * >(::platform::current_system()))
      {

         pmanager->get_signal_default(::atom(1, APPLICATION_FORWARD_SIGNAL))->add_subscriber(this);

      }

   }


   void application::choose_graphics3d()
   {

      m_strGraphics3d = graphics3d_of(read_setting_text("graphics3d.txt"));

      auto strOutput = read_setting_text("graphics3d_output.txt");

      strOutput.make_lower();

      m_bSwapChainOutput = strOutput == "swap_chain";

   }


   void application::create_theme()
   {

      m_ptheme = ::pointer < ::aura::theme >::adopt(new ::aura::theme());

      m_ptheme->initialize(this);

      if (m_bTheme)
      {

         m_ptheme->initialize_theme();

      }

   }


   bool application::create_shell_open()
   {

      ::factory::__øconstruct(this, factory_map(), m_pshellopen);

      return m_pshellopen->initialize_shell_open();

   }


   void application::on_switch_context_theme()
   {

      if (m_ptheme && m_bTheme)
      {

         m_ptheme->switch_contex_theme();

      }

   }


   long long application::finalize()
   {

      finalize_image_context();

      return ::aqua::application::finalize();

   }


   void application::term_application()
   {

      if (m_pshellopen)
      {

         m_pshellopen->finalize();

         m_pshellopen.release();

      }

      if (m_ptheme)
      {

         m_ptheme->finalize();

         m_ptheme.release();

      }

      if (m_psessionMatter)
      {

         m_psessionMatter->finalize();

         m_psessionMatter.release();

      }

      ::aqua::application::term_application();

      using term_step = void (::platform::application::*)();

      ::platform::application * papplication = this;

      for (term_step pstep : { &::platform::application::term1, &::platform::application::term2, &::platform::application::term3, &::platform::application::term4 })
      {

         try
         {

            (papplication->*pstep)();

         }
         catch (...)
         {

         }

      }

      destroy_windows_on_exit();

   }


} // namespace aura
