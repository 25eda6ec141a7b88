#pragma once


#include "aqua/application/application.h"
#include "aura/context/context.h"


class shell_open;
namespace aura { class theme; }


namespace aura
{


   // The aura link of the application chain: the colour theme and the shell-open server.
   class application :
      virtual public ::aqua::application,
      virtual public ::aura::context
   {
   public:


      ::pointer < ::aura::theme > m_ptheme;
      ::pointer < ::shell_open > m_pshellopen;
      // "directx11", "opengl" or "vulkan", from "graphics3d.txt".
      ::string m_strGraphics3d;
      // Set by "swap_chain" in "graphics3d_output.txt".
      bool m_bSwapChainOutput = false;


      application();
      ~application() override;


      // The apex layer's items and aqua's, then the aura system, session, user and component.
      void register_factory_items() override;
      void process_init() override;
      void init1() override;
      // The apex start, then the 3D graphics choice and the swap-chain switch from the
      // configuration, and the application as a handler of the system's forwarded topics.
      void init_application() override;
      // The 3D back-end and the swap-chain switch from the configuration texts.
      virtual void choose_graphics3d();
      // The theme, initialised only when the application follows themes (m_bTheme).
      void create_theme() override;
      // The server through the factory ("No factory for type : '…'" without an item), kept here.
      virtual bool create_shell_open();
      void on_switch_context_theme() override;
      // The theme's watch and the server's registration go with the application, then the
      // apex end and the four term steps, each on its own.
      void term_application() override;

      // The image context first, then the aqua application's finalisation.
      long long finalize() override;


   };


} // namespace aura
