#include "aura/application/application.h"

#include "aura/shell/shell_open.h"
#include "aura/theme/theme.h"
#include "veru/factory/construct.h"


namespace aura
{


   application::application() = default;


   application::~application() = default;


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

      ::aqua::application::term_application();

   }


} // namespace aura
