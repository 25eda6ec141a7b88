#pragma once


#include "aqua/application/application.h"


class shell_open;
namespace aura { class theme; }


namespace aura
{


   // The aura link of the application chain: the colour theme and the shell-open server.
   class application :
      virtual public ::aqua::application
   {
   public:


      ::pointer < ::aura::theme > m_ptheme;
      ::pointer < ::shell_open > m_pshellopen;


      application();
      ~application() override;


      // The theme, initialised only when the application follows themes (m_bTheme).
      void create_theme() override;
      // The server through the factory ("No factory for type : '…'" without an item), kept here.
      virtual bool create_shell_open();
      void on_switch_context_theme() override;
      // The theme's watch and the server's registration go with the application.
      void term_application() override;


   };


} // namespace aura
